/*
 * Stores a layout's name, block, tab position and plot settings. The settings are kept as raw
 * group code and text pairs: setPlotPaper writes a whole new list, and the readers search that
 * list by code and convert the text on each call. Setters test access and arguments before they
 * store anything, so a refused call changes nothing.
 */
#include "platform/db/layout.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "platform/db/block_table_record.h"
#include "platform/db/id_argument.h"

ACRX_DEFINE_MEMBERS(AcDbLayout, AcDbObject, "LAYOUT")

AcDbLayout::AcDbLayout() = default;
AcDbLayout::~AcDbLayout() = default;

Acad::ErrorStatus AcDbLayout::getLayoutName(CString& name) const {
  assertReadEnabled();
  name = m_name;
  return Acad::eOk;
}

// Gives a pointer to the text held by m_name, not a copy, so a later setLayoutName can invalidate
// it.
Acad::ErrorStatus AcDbLayout::getLayoutName(const char*& name) const {
  assertReadEnabled();
  name = m_name;
  return Acad::eOk;
}

// Changes the stored name only. The key under which the dictionary holds the layout is not touched
// here.
Acad::ErrorStatus AcDbLayout::setLayoutName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (name == nullptr || name[0] == '\0') return Acad::eInvalidInput;
  m_name = name;
  return Acad::eOk;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_blockId;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId blockId) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Null: no block yet. Otherwise a live block of this drawing.
  if (!blockId.isNull()) {
    const Acad::ErrorStatus es = tzCheckIdArgument(blockId, AcDbBlockTableRecord::desc(), database());
    if (es != Acad::eOk) return es;
  }
  m_blockId = blockId;
  return Acad::eOk;
}

int AcDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_tabOrder;
}

// Zero is allowed. Nothing here stops two layouts from having the same order.
Acad::ErrorStatus AcDbLayout::setTabOrder(int order) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  if (order < 0) return Acad::eOutOfRange;
  m_tabOrder = order;
  return Acad::eOk;
}

// Called through a non-const layout, this overload is chosen even for reading, and it asserts
// write access. Code with the layout open for read needs a const reference or pointer.
RawTags& AcDbLayout::plotSettingsTags() {
  assertWriteEnabled();
  return m_plotSettings;
}

const RawTags& AcDbLayout::plotSettingsTags() const {
  assertReadEnabled();
  return m_plotSettings;
}

const CString& AcDbLayout::paperName() const {
  assertReadEnabled();
  return m_paperName;
}

Acad::ErrorStatus AcDbLayout::setPaperName(const char* name) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  m_paperName = name;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setPlotPaper(const char* device, const char* mediaName, double width, double height,
                                           bool quarterTurn) {
  if (!writeAllowed()) return Acad::eNotOpenForWrite;
  // Written as !(width > 0) so that NaN is refused too, since every comparison with NaN is false.
  // Infinity passes that test and is caught by isfinite.
  if (device == nullptr || mediaName == nullptr || *mediaName == 0 || !(width > 0) || !(height > 0) ||
      !std::isfinite(width) || !std::isfinite(height))
    return Acad::eInvalidInput;
  m_paperName = mediaName;
  // Seventeen significant digits are enough for a double to survive the trip through text
  // unchanged: 210 becomes "210" and 0.1 becomes "0.10000000000000001".
  auto real = [](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  // The groups of a plot settings object, in their file order: no margins, the layout (74
  // 5) at the standard scale 1:1 (75 16; 142/143 1:1), millimetres (72 1).
  m_plotSettings = {{1, ""},    {2, device}, {6, ""},           {40, "0"},          {41, "0"},
                    {42, "0"},  {43, "0"},   {44, real(width)}, {45, real(height)}, {46, "0"},
                    {47, "0"},  {48, "0"},   {49, "0"},         {140, "0"},         {141, "0"},
                    {142, "1"}, {143, "1"},  {70, "688"},       {72, "1"},          {73, quarterTurn ? "1" : "0"},
                    {74, "5"},  {7, ""},     {75, "16"},        {147, "1"},         {76, "0"},
                    {77, "2"},  {78, "300"}, {148, "0"},        {149, "0"}};
  return Acad::eOk;
}

namespace {
// The first tag with the code wins. The pointer leads into the list, so it is good only until the
// list changes.
const RawTag* plotTag(const RawTags& tags, int code) {
  for (const RawTag& t : tags)
    if (t.code == code) return &t;
  return nullptr;
}
}  // namespace

CString AcDbLayout::plotCfgName() const {
  assertReadEnabled();
  const RawTag* t = plotTag(m_plotSettings, 2);
  return CString(t != nullptr ? t->value.c_str() : "");
}

bool AcDbLayout::getPlotPaperSize(double& width, double& height) const {
  assertReadEnabled();
  const RawTag* w = plotTag(m_plotSettings, 44);
  const RawTag* h = plotTag(m_plotSettings, 45);
  if (w == nullptr || h == nullptr) return false;
  // Text that does not start with a number reads as 0, which makes the final test answer false. By
  // then width and height have been overwritten, so use them only when the result is true.
  width = std::strtod(w->value.c_str(), nullptr);
  height = std::strtod(h->value.c_str(), nullptr);
  return width > 0 && height > 0;
}

bool AcDbLayout::plotQuarterTurn() const {
  assertReadEnabled();
  const RawTag* t = plotTag(m_plotSettings, 73);
  // Only odd quarter turns swap the sheet's sides: 1 and 3 answer true, 0 and 2 false. A missing
  // group counts as 0.
  const long r = t != nullptr ? std::strtol(t->value.c_str(), nullptr, 10) : 0;
  return r == 1 || r == 3;
}

void AcDbLayout::remapIds(const AcDbIdMapping& mapping) {
  AcDbObject::remapIds(mapping);
  // The copy must refer to the copied block, not to the source's. A null id means no block and
  // stays null.
  if (!m_blockId.isNull()) m_blockId = mapping.map(m_blockId);
}
