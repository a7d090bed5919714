/*
 * Owns the database a command works on and keeps it installed as the working database for as long
 * as the session lives. Library calls that take no database therefore reach this drawing. A
 * command loads, changes and then saves; save first asks dirt() for objects left open and recorded
 * violations, and writes nothing if there are any.
 */
#include "cli/drawing_session.h"

#include <cctype>

#include "cli/cli_messages.h"

#include "platform/db/database.h"
#include "platform/db/handle.h"
#include "platform/db/host_services.h"

// The false asks for a database without the default drawing content, as readDwgFile is to fill it.
DrawingSession::DrawingSession() : m_db(new AcDbDatabase(false)) {
  m_previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
}

// This body runs before m_db is destroyed, so the working database does not point to freed memory.
// Nested sessions must end in reverse order for the right one to come back.
DrawingSession::~DrawingSession() { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

bool DrawingSession::load(const std::string& path, std::string& error) {
  m_path = path;
  if (m_db->readDwgFile(path.c_str()) != Acad::eOk) {
    error = tzFileErrorText(m_db->lastFileError(), path);
    if (error.empty()) error = path + ": cannot be read";
    return false;
  }
  return true;
}

bool DrawingSession::save(const std::string& path, std::string& error) {
  const std::string wrong = dirt();
  if (!wrong.empty()) {
    error = "not written, the drawing was left in a bad state: " + wrong;
    return false;
  }
  if (m_db->saveAs(path.c_str()) != Acad::eOk) {
    error = tzFileErrorText(m_db->lastFileError(), path);
    if (error.empty()) error = path + ": cannot be written";
    return false;
  }
  return true;
}

// Joins both kinds of trouble into one line, such as "2 object(s) left open: 1F 2A; " followed by
// the first violation.
std::string DrawingSession::dirt() const {
  std::string text;
  const auto open = m_db->openObjects();
  if (!open.empty()) {
    text += std::to_string(open.size()) + " object(s) left open:";
    for (const AcDbObjectId& id : open) text += " " + tzHandleText(id);
  }
  for (const std::string& v : m_db->violations()) text += (text.empty() ? "" : "; ") + v;
  return text;
}

AcDbObjectId DrawingSession::idFromHandle(const std::string& hex) const {
  AcDbObjectId id;
  if (!tzIsHandleText(hex)) return id;
  // A failed lookup may have touched the id, so it is set to null explicitly.
  if (m_db->getAcDbObjectId(id, false, AcDbHandle(hex.c_str())) != Acad::eOk) id.setNull();
  return id;
}

std::string tzHandleText(const AcDbObjectId& id) { return id.isNull() ? std::string() : id.handle().toString(); }

// Sixteen hexadecimal digits fill a 64-bit handle, so longer text is refused. "1F" passes, while
// "0" and "000" fail the last test because they give the null handle.
bool tzIsHandleText(const std::string& hex) {
  if (hex.empty() || hex.size() > 16) return false;
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return !AcDbHandle(hex.c_str()).isNull();
}
