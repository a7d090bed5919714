#pragma once
// One drawing that a command works on: read from a DXF file into a database of its own,
// made the working database for the library, and written again only when the command
// succeeded and left the database clean (nothing open, no open/close violation).
#include <memory>
#include <string>

#include "platform/db/object_id.h"
#include "platform/mfc/cstring.h"

class AcDbDatabase;

class DrawingSession {
 public:
  DrawingSession();
  ~DrawingSession();  // the previous working database comes back
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;

  // Reads the file; false with the reader's message (which names the file and line).
  bool load(const std::string& path, std::string& error);
  // Writes the drawing (through a temporary file renamed into place); false with why.
  // Refuses to write a database that has objects open or recorded violations.
  bool save(const std::string& path, std::string& error);
  // "" when nothing is open and no violation was recorded; otherwise what is wrong.
  std::string dirt() const;

  AcDbDatabase* db() const { return m_db.get(); }
  const std::string& path() const { return m_path; }

  // The object whose handle is the hexadecimal text; null when the text is no handle or
  // names no object of the drawing.
  AcDbObjectId idFromHandle(const std::string& hex) const;

 private:
  std::unique_ptr<AcDbDatabase> m_db;
  AcDbDatabase* m_previous = nullptr;
  std::string m_path;
};

// Hexadecimal handle text of an id ("" for the null id).
std::string tzHandleText(const AcDbObjectId& id);
// True when the text is a non-null hexadecimal handle.
bool tzIsHandleText(const std::string& hex);
