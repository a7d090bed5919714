#include "platform/dxf/dxf_loader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <system_error>
#include <thread>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/database_impl.h"
#include "platform/db/dictionary.h"
#include "platform/db/entity.h"
#include "platform/db/group.h"
#include "platform/db/layer_table_record.h"
#include "platform/db/linetype_table_record.h"
#include "platform/db/object_peek.h"
#include "platform/db/reserved_handles.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text_style_table_record.h"
#include "platform/db/unknown_object.h"
#include "platform/dxf/dxf_complete.h"
#include "platform/dxf/dxf_context.h"
#include "platform/dxf/dxf_header.h"
#include "platform/dxf/dxf_sequence.h"
#include "platform/dxf/dxf_section_split.h"
#include "platform/dxf/dxf_tag_reader.h"
#include "platform/dxf/dxf_threads.h"

namespace {

DxfNameTable nameTableOf(const std::string& tableName) {
  if (tableName == "LAYER") return DxfNameTable::kLayer;
  if (tableName == "LTYPE") return DxfNameTable::kLinetype;
  if (tableName == "STYLE") return DxfNameTable::kStyle;
  if (tableName == "BLOCK_RECORD") return DxfNameTable::kBlock;
  if (tableName == "DIMSTYLE") return DxfNameTable::kDimStyle;
  return DxfNameTable::kNone;
}

// The tables the platform knows; each holds records of its own name.
bool knownTable(const std::string& name) {
  for (const char* n : {"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE", "BLOCK_RECORD"})
    if (name == n) return true;
  return false;
}

AcDbSymbolTable* newTable(const std::string& name) {
  AcDbSymbolTable* t = nullptr;
  if (name == "BLOCK_RECORD") t = new AcDbBlockTable;
  else if (name == "LAYER") t = new AcDbLayerTable;
  else if (name == "STYLE") t = new AcDbTextStyleTable;
  else if (name == "LTYPE") t = new AcDbLinetypeTable;
  else t = new AcDbSymbolTable;
  t->setDxfTableName(name.c_str());
  return t;
}

class Loader {
 public:
  Loader(AcDbDatabase& db, DxfTagReader& r, const std::string& file) : m_db(db), m_r(r), m_ctx(db, file) {}

  bool run();
  DxfReadContext& ctx() { return m_ctx; }

 private:
  // ---- groups ----
  bool next() {
    DxfTagReader::Result res = m_r.next(m_tag);
    if (res == DxfTagReader::kTag) {
      m_lastLine = m_tag.line;
      return true;
    }
    // A first line that is no group at all: not a drawing file.
    if (res == DxfTagReader::kError)
      m_ctx.fail(m_r.errorLine(), m_r.error(),
                 m_r.errorLine() <= 2 ? Acad::eDwgNotRecognized : Acad::eBadDxfSequence);
    return false;
  }
  // Gathers the groups after the current "0 NAME" up to the next 0 group (left unread).
  bool collect();
  DxfTagCursor cursor() const {
    if (m_split.tags != nullptr) return m_split;
    DxfTagCursor c;
    c.tags = m_tags.data();
    c.n = m_tags.size();
    c.text = m_text.data();
    return c;
  }
  void sectionNeverEnds(const std::string& name, long line) {
    if (m_ctx.failed()) return;
    m_ctx.fail(m_r.line(), "the file ends inside the section " + name + " begun at line " + std::to_string(line) +
                               " (0 ENDSEC expected)");
  }

  // ---- sections ----
  // Reads "0 ITEM ... 0 ENDSEC", handing each item to `read`.
  bool sectionItems(const char* section, const char* item, bool (Loader::*read)(long), long line);
  bool header(long line);
  bool classes(long line) { return sectionItems("CLASSES", "CLASS", &Loader::fileClass, line); }
  bool fileClass(long line);
  bool tables(long line) { return sectionItems("TABLES", "TABLE", &Loader::table, line); }
  bool table(long line);
  bool blocks(long line) { return sectionItems("BLOCKS", "BLOCK", &Loader::block, line); }
  bool block(long line);
  bool entities(long line);
  // The ENTITIES section read into groups on `threads` threads, a window of the file at
  // a time, the objects built here in file order as entities() builds them. Anything
  // out of the way (a bad group, an entity larger than a window) is left to entities().
  bool entitiesOnThreads(long line, unsigned threads);
  bool entitiesSerially(long line);
  bool objects(long line);
  bool skipSection(const std::string& name, long line);

  // ---- objects ----
  // Makes a read object resident under its handle (or a new one) and gives the links
  // noted while reading it their object.
  bool place(AcDbObject* obj, std::uint64_t h, long line, AcDbObjectId& id);
  // Reads the entity whose "0 NAME" is current into the block `container` (null: the
  // space its groups name).
  bool entity(const std::string& name, long line, AcDbObjectId container);
  // Handles of what is not an object (BLOCK, ENDBLK, SEQEND, vertices) must be unique too.
  bool reserveHandle(std::uint64_t h, long line);
  // Reads the collected groups as the kind; when the kind's object cannot take them, as
  // the kind of what is not modelled (the links noted on the way are dropped first).
  AcDbObject* readKept(const DxfKind*& kind, const DxfKind* fallback, std::uint64_t& h, std::size_t p0,
                       std::size_t d0);
  AcDbObjectId standardBlock(bool paper);
  bool finish();

  AcDbDatabase& m_db;
  DxfTagReader& m_r;
  DxfReadContext m_ctx;
  DxfTag m_tag;
  long m_lastLine = 0;
  std::vector<DxfObjTag> m_tags;
  std::string m_text;
  // The groups of the entity being read when they were gathered on another thread; the
  // next collect() takes them instead of reading.
  DxfTagCursor m_split;
  bool m_splitPending = false;

  DxfHeaderValues m_header;
  std::map<std::string, std::shared_ptr<const AcDbFileClass>> m_classes;
  // Entities of each block in file order, linked once every object exists.
  std::unordered_map<AcDbStub*, std::vector<AcDbObjectId>> m_blockEntities;
  std::vector<AcDbStub*> m_blockOrder;
  std::unordered_map<AcDbStub*, long> m_blockFirstLine;  // where an entity first named it
  std::unordered_set<std::uint64_t> m_blockHandles;      // BLOCK and ENDBLK groups
  std::map<std::string, long> m_tableLines;              // where each table began
  std::uint64_t m_maxHandle = 0;
  bool m_sawObjects = false;
  DxfSequence m_sequence;  // VERTEX / ATTRIB runs of the entity before
};

bool Loader::collect() {
  if (m_splitPending) {
    m_splitPending = false;
    return true;
  }
  m_split = DxfTagCursor();
  m_tags.clear();
  m_text.clear();
  while (next()) {
    if (m_tag.code == 0) {
      m_r.pushBack();
      return true;
    }
    if (m_text.size() + m_tag.value.size() > 0xFFFFFFF0u) {
      m_ctx.fail(m_tag.line, "an object larger than 4 GB");
      return false;
    }
    m_tags.push_back(DxfObjTag{m_tag.code, static_cast<std::uint32_t>(m_text.size()),
                               static_cast<std::uint32_t>(m_tag.value.size()), m_tag.line});
    m_text.append(m_tag.value.data(), m_tag.value.size());
  }
  return !m_ctx.failed();  // the end of the file: the caller decides
}

bool Loader::run() {
  if (!next()) {
    if (!m_ctx.failed())
      m_ctx.fail(1, "the file is empty (a drawing file begins with 0 SECTION)", Acad::eDwgNotRecognized);
    return false;
  }
  m_r.pushBack();
  bool sawEof = false;
  while (next()) {
    if (m_tag.code != 0 || (m_tag.value != "SECTION" && m_tag.value != "EOF")) {
      m_ctx.fail(m_tag.line,
                 "0 SECTION or 0 EOF expected, found " + std::to_string(m_tag.code) + " " +
                     dxfQuoteForMessage(m_tag.value),
                 m_tag.line <= 2 ? Acad::eDwgNotRecognized : Acad::eBadDxfSequence);
      return false;
    }
    if (m_tag.value == "EOF") {
      sawEof = true;
      break;
    }
    const long line = m_tag.line;
    if (!next()) {
      if (!m_ctx.failed()) m_ctx.fail(line, "the file ends after 0 SECTION (2 and the section name expected)");
      return false;
    }
    if (m_tag.code != 2) {
      m_ctx.fail(m_tag.line,
                 "2 and the section name expected after 0 SECTION, found " + std::to_string(m_tag.code));
      return false;
    }
    const std::string name(m_tag.value);
    bool ok = false;
    if (name == "HEADER") ok = header(line);
    else if (name == "CLASSES") ok = classes(line);
    else if (name == "TABLES") ok = tables(line);
    else if (name == "BLOCKS") ok = blocks(line);
    else if (name == "ENTITIES") ok = entities(line);
    else if (name == "OBJECTS") ok = objects(line);
    else ok = skipSection(name, line);
    if (!ok) return false;
  }
  if (m_ctx.failed()) return false;
  if (!sawEof) {
    m_ctx.fail(m_r.line(), "the file ends without 0 EOF (it may be cut short)");
    return false;
  }
  return finish();
}

bool Loader::skipSection(const std::string& name, long line) {
  while (next()) {
    if (m_tag.code == 0 && m_tag.value == "ENDSEC") return true;
  }
  sectionNeverEnds(name, line);
  return false;
}

// ---- HEADER ----
bool Loader::header(long line) {
  DxfHeaderVar* var = nullptr;
  std::vector<DxfHeaderVar>& vars = m_header.vars;
  while (next()) {
    if (m_tag.code == 0) {
      if (m_tag.value != "ENDSEC") {
        m_ctx.fail(m_tag.line, "0 ENDSEC or 9 and a variable name expected in the HEADER section, found 0 " +
                                   dxfQuoteForMessage(m_tag.value));
        return false;
      }
      dxfApplyHeaderEncoding(m_header, m_ctx);
      // Objects without a handle in the file get theirs from the file's seed on.
      if (m_header.handseed > m_db.handseed().value()) m_db.setHandseed(AcDbHandle(m_header.handseed));
      return true;
    }
    if (m_tag.code == 9) {
      vars.push_back(DxfHeaderVar{std::string(m_tag.value), {}, m_tag.line});
      var = &vars.back();
      continue;
    }
    if (var == nullptr) {
      m_ctx.fail(m_tag.line,
                 "9 and a variable name expected in the HEADER section, found " + std::to_string(m_tag.code));
      return false;
    }
    var->values.push_back(DxfHeaderVar::Value{m_tag.code, std::string(m_tag.value), m_tag.line});
  }
  sectionNeverEnds("HEADER", line);
  return false;
}

// ---- CLASSES ----
bool Loader::sectionItems(const char* section, const char* item, bool (Loader::*read)(long), long line) {
  const std::string expected = std::string("0 ") + item + " or 0 ENDSEC expected, found ";
  while (next()) {
    if (m_tag.code != 0) {
      m_ctx.fail(m_tag.line, expected + std::to_string(m_tag.code));
      return false;
    }
    if (m_tag.value == "ENDSEC") return true;
    if (m_tag.value != item) {
      m_ctx.fail(m_tag.line, expected + "0 " + dxfQuoteForMessage(m_tag.value));
      return false;
    }
    if (!(this->*read)(m_tag.line)) return false;
  }
  sectionNeverEnds(section, line);
  return false;
}

bool Loader::fileClass(long) {
  if (!collect()) return false;
  auto cls = std::make_shared<AcDbFileClass>();
  DxfTagCursor c = cursor();
  for (; !c.done(); ++c.i) {
    cls->tags.push_back(RawTag{c.cur().code, m_ctx.text(c, c.cur())});
    if (c.cur().code == 1) cls->dxfName = cls->tags.back().value;
  }
  if (!cls->dxfName.empty()) m_classes[cls->dxfName] = cls;
  return true;
}

// ---- objects ----
bool Loader::place(AcDbObject* obj, std::uint64_t h, long line, AcDbObjectId& id) {
  Acad::ErrorStatus es;
  if (h != 0) {
    if (m_blockHandles.count(h) != 0) {
      delete obj;
      m_ctx.fail(line, "handle " + AcDbHandle(h).toString() + " is used twice", Acad::eHandleInUse);
      return false;
    }
    es = m_db.addAcDbObjectWithHandle(id, obj, AcDbHandle(h));
    if (es == Acad::eHandleInUse) {
      delete obj;
      m_ctx.fail(line, "handle " + AcDbHandle(h).toString() + " is used twice", Acad::eHandleInUse);
      return false;
    }
    if (h > m_maxHandle) m_maxHandle = h;
    m_ctx.noteDefined(h);
  } else {
    es = m_db.addAcDbObject(id, obj);
  }
  if (es != Acad::eOk) {
    delete obj;
    m_ctx.fail(line, std::string("the object could not be added: ") + acadErrorStatusText(es), es);
    return false;
  }
  return true;
}

// ---- TABLES ----
bool Loader::table(long line) {
  if (!collect()) return false;
  DxfTagCursor c = cursor();
  std::string name;
  for (std::size_t k = 0; k < c.n; ++k)
    if (c.tags[k].code == 2) {
      name = std::string(c.value(c.tags[k]));
      break;
    }
  if (name.empty()) {
    m_ctx.fail(line, "2 and the table name expected after 0 TABLE");
    return false;
  }
  // Table names are matched as the database matches them, whatever their case; a second
  // table of a name would take the first one's place and lose it.
  const std::string folded = dxfFoldName(name);
  if (!m_tableLines.emplace(folded, line).second) {
    m_ctx.fail(line, "the table " + dxfQuoteForMessage(name) + " appears a second time (first at line " +
                         std::to_string(m_tableLines[folded]) + ")");
    return false;
  }
  const bool known = knownTable(folded);
  if (known) name = folded;
  // The table's own groups: handle, links, owner; the rest (a count, markers) kept raw
  // apart from the count, which the writer counts anew.
  AcDbSymbolTable* tableObj = newTable(name);
  std::uint64_t h = 0;
  RawTags raw;
  bool pastMarker = false;
  for (; !c.done(); ++c.i) {
    const DxfObjTag& t = c.cur();
    if (t.code == 2 && !pastMarker) continue;
    if (t.code == 5) {
      if (!m_ctx.ownHandle(c, t, h)) break;
    } else if (t.code == 330 && !pastMarker) {
      tableObj->setOwnerId(m_ctx.refOf(c, t, true));
    } else if (t.code == 102 && c.value(t) == "{ACAD_XDICTIONARY") {
      for (++c.i; !c.done() && c.cur().code != 102; ++c.i)
        if (c.cur().code == 360) tableObj->setExtensionDictionaryId(m_ctx.refOf(c, c.cur()));
    } else if (t.code == 100 && c.value(t) == "AcDbSymbolTable") {
      pastMarker = true;
    } else if (t.code == 70 && pastMarker && raw.empty()) {
      // the record count
    } else {
      if (t.code == 100) pastMarker = true;
      raw.push_back(RawTag{t.code, m_ctx.text(c, t)});
    }
  }
  if (m_ctx.failed()) {
    delete tableObj;
    return false;
  }
  if (!raw.empty()) tableObj->unmodelledTagsForWrite() = raw;
  AcDbObjectId tableId;
  if (!place(tableObj, h, line, tableId)) return false;
  m_db.setTableId(name.c_str(), tableId);
  tableObj->close();

  const DxfNameTable nameTable = nameTableOf(name);
  const DxfKindRegistry& kinds = DxfKindRegistry::instance();
  std::vector<AcDbObjectId> records;
  while (next()) {
    if (m_tag.code != 0) {
      m_ctx.fail(m_tag.line, "0 and a record or 0 ENDTAB expected, found " + std::to_string(m_tag.code));
      return false;
    }
    if (m_tag.value == "ENDTAB") {
      AcDbSymbolTable* t = nullptr;
      if (acdbOpenObject(t, tableId, AcDb::kForWrite) != Acad::eOk) return false;
      for (const AcDbObjectId& id : records) t->addResident(id);
      t->close();
      return true;
    }
    if (m_tag.value == "ENDSEC" || m_tag.value == "TABLE") {
      m_ctx.fail(m_tag.line,
                 "the table " + name + " begun at line " + std::to_string(line) + " ends without 0 ENDTAB");
      return false;
    }
    const std::string recName(m_tag.value);
    const long recLine = m_tag.line;
    // A known table holds records of its own name; the records of a table the platform
    // does not know (a misspelt one too) are kept as their groups, whatever they are.
    const DxfKind* kind = known ? kinds.byDxfName(dxfFoldName(recName).c_str()) : kinds.unknownRecord();
    if (known && (kind == nullptr || dxfFoldName(recName) != name)) {
      m_ctx.fail(recLine, "a record of the table " + name + " expected, found 0 " + dxfQuoteForMessage(recName));
      return false;
    }
    if (!collect()) return false;
    DxfTagCursor rc = cursor();
    std::uint64_t rh = 0;
    const std::size_t p0 = m_ctx.pendingNames().size(), d0 = m_ctx.deferred().size();
    AcDbObject* obj = dxfReadObject(*kind, rc, m_ctx, rh);
    if (obj == nullptr) {
      if (!m_ctx.failed()) m_ctx.fail(recLine, "a " + recName + " record the platform cannot keep");
      return false;
    }
    AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(obj);
    if (!known) static_cast<AcDbUnknownTableRecord*>(obj)->setDxfName(recName);
    std::string recordName = rec->name().str();
    if (nameTable == DxfNameTable::kBlock) {
      // R12 names the standard blocks with '$'.
      if (dxfFoldName(recordName) == "$MODEL_SPACE") rec->setName(ACDB_MODEL_SPACE);
      if (dxfFoldName(recordName) == "$PAPER_SPACE") rec->setName(ACDB_PAPER_SPACE);
      recordName = rec->name().str();
    }
    if (recordName.empty() && nameTable != DxfNameTable::kNone) {
      delete obj;
      m_ctx.fail(recLine, "2 and the record name expected in this " + recName);
      return false;
    }
    if (obj->ownerId().isNull()) obj->setOwnerId(tableId);
    AcDbObjectId id;
    if (!place(obj, rh, recLine, id)) return false;
    for (std::size_t k = p0; k < m_ctx.pendingNames().size(); ++k) m_ctx.pendingNames()[k].object = id;
    for (std::size_t k = d0; k < m_ctx.deferred().size(); ++k) m_ctx.deferred()[k].object = id;
    obj->close();
    if (nameTable != DxfNameTable::kNone && !recordName.empty()) {
      if (!m_ctx.nameId(nameTable, recordName).isNull()) {
        m_ctx.fail(recLine, "the name " + dxfQuoteForMessage(recordName) + " appears twice in the table " + name,
                   Acad::eDuplicateRecordName);
        return false;
      }
      m_ctx.addName(nameTable, recordName, id);
    }
    records.push_back(id);
  }
  if (!m_ctx.failed())
    m_ctx.fail(m_r.line(), "the file ends inside the table " + name + " begun at line " + std::to_string(line) +
                               " (0 ENDTAB expected)");
  return false;
}

// ---- BLOCKS ----
AcDbObjectId Loader::standardBlock(bool paper) {
  const char* name = paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE;
  AcDbObjectId id = m_ctx.nameId(DxfNameTable::kBlock, name);
  if (!id.isNull()) return id;
  id = dxfAddBlockRecord(m_db, name);
  if (!id.isNull()) m_ctx.addName(DxfNameTable::kBlock, name, id);
  return id;
}

bool Loader::block(long line) {
  if (!collect()) return false;
  DxfTagCursor c = cursor();
  std::uint64_t beginHandle = 0, ownerHandle = 0;
  std::string name, description;
  AcGePoint3d origin;
  long long flags = 0;
  bool haveComments = false;
  RawTags raw;
  for (; !c.done() && !m_ctx.failed(); ++c.i) {
    const DxfObjTag& t = c.cur();
    switch (t.code) {
      case 5: m_ctx.ownHandle(c, t, beginHandle); break;
      case 330: m_ctx.handle(c, t, ownerHandle); break;
      case 2: name = m_ctx.text(c, t); break;
      case 3:
      case 100:
      case 67: break;  // the name again, markers, the space: written anew
      case 4:
        description = m_ctx.text(c, t);
        haveComments = true;
        break;
      case 70: m_ctx.integer(c, t, DxfType::kInt16, flags); break;
      case 10: m_ctx.real(c, t, origin.x); break;
      case 20: m_ctx.real(c, t, origin.y); break;
      case 30: m_ctx.real(c, t, origin.z); break;
      default: raw.push_back(RawTag{t.code, m_ctx.text(c, t)});
    }
  }
  if (m_ctx.failed()) return false;
  if (name.empty()) {
    m_ctx.fail(line, "2 and the block name expected after 0 BLOCK");
    return false;
  }
  if (dxfFoldName(name) == "$MODEL_SPACE") name = ACDB_MODEL_SPACE;
  if (dxfFoldName(name) == "$PAPER_SPACE") name = ACDB_PAPER_SPACE;
  AcDbObjectId recordId;
  if (ownerHandle != 0) {
    AcDbObjectId owner;
    if (m_db.getAcDbObjectId(owner, false, AcDbHandle(ownerHandle)) == Acad::eOk &&
        tzPeekObject(owner) != nullptr) {
      // Its record is named by handle: anything but a block's record (one kept in a table
      // of another name) leaves the block and what it holds without a place.
      if (AcDbBlockTableRecord::cast(tzPeekObject(owner)) == nullptr) {
        m_ctx.fail(line, "the block " + dxfQuoteForMessage(name) + " names as its record the handle " +
                             AcDbHandle(ownerHandle).toString() +
                             ", which is not a record of the table BLOCK_RECORD");
        return false;
      }
      recordId = owner;
    }
  }
  if (recordId.isNull()) recordId = m_ctx.nameId(DxfNameTable::kBlock, name);
  if (recordId.isNull()) {
    // R12 files have no block records: the block makes its own.
    recordId = dxfAddBlockRecord(m_db, name.c_str());
    if (recordId.isNull()) {
      m_ctx.fail(line, "the block " + dxfQuoteForMessage(name) + " could not be added");
      return false;
    }
    m_ctx.addName(DxfNameTable::kBlock, name, recordId);
  }
  if (!reserveHandle(beginHandle, line)) return false;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, recordId, AcDb::kForWrite) != Acad::eOk) return false;
  rec->setOrigin(origin);
  rec->setBlockFlags(static_cast<int>(flags));
  if (haveComments) rec->setComments(description.c_str());
  rec->blockBeginTags() = raw;
  rec->close();

  std::uint64_t endHandle = 0;
  while (next()) {
    if (m_tag.code != 0) {
      m_ctx.fail(m_tag.line, "0 and an entity or 0 ENDBLK expected, found " + std::to_string(m_tag.code));
      return false;
    }
    if (m_tag.value == "ENDBLK") {
      const long endLine = m_tag.line;
      m_sequence.closeOpen();
      if (!collect()) return false;
      DxfTagCursor e = cursor();
      RawTags endRaw;
      for (; !e.done(); ++e.i) {
        const DxfObjTag& t = e.cur();
        if (t.code == 5) {
          if (!m_ctx.ownHandle(e, t, endHandle)) return false;
        } else if (t.code != 330 && t.code != 100 && t.code != 67) {
          endRaw.push_back(RawTag{t.code, m_ctx.text(e, t)});
        }
      }
      if (!reserveHandle(endHandle, endLine)) return false;
      if (acdbOpenObject(rec, recordId, AcDb::kForWrite) != Acad::eOk) return false;
      rec->blockEndTags() = endRaw;
      rec->setBlockBeginEndHandles(AcDbHandle(beginHandle), AcDbHandle(endHandle));
      rec->close();
      return true;
    }
    if (m_tag.value == "BLOCK" || m_tag.value == "ENDSEC") {
      m_ctx.fail(m_tag.line, "the block " + dxfQuoteForMessage(name) + " begun at line " + std::to_string(line) +
                                 " ends without 0 ENDBLK");
      return false;
    }
    if (!entity(std::string(m_tag.value), m_tag.line, recordId)) return false;
  }
  if (!m_ctx.failed())
    m_ctx.fail(m_r.line(), "the file ends inside the block " + dxfQuoteForMessage(name) + " begun at line " +
                               std::to_string(line) + " (0 ENDBLK expected)");
  return false;
}

// ---- ENTITIES ----
namespace {
constexpr unsigned kReadingThreads = 4;
}  // namespace

bool Loader::entities(long line) {
  // The objects are built on this thread, which the reading on a few others outpaces.
  const unsigned threads = std::min(dxfThreads(), kReadingThreads);
  return threads > 1 ? entitiesOnThreads(line, threads) : entitiesSerially(line);
}

bool Loader::entitiesSerially(long line) {
  while (next()) {
    if (m_tag.code != 0) {
      m_ctx.fail(m_tag.line, "0 and an entity or 0 ENDSEC expected, found " + std::to_string(m_tag.code));
      return false;
    }
    if (m_tag.value == "ENDSEC") {
      m_sequence.closeOpen();
      return true;
    }
    if (!entity(std::string(m_tag.value), m_tag.line, AcDbObjectId::kNull)) return false;
  }
  sectionNeverEnds("ENTITIES", line);
  return false;
}

namespace {
// A window of the file is read into groups on the threads while the loader builds the
// objects of the window before it: a couple of MB keeps the groups in memory small
// against the drawing and gives every thread a part worth starting it for.
constexpr std::size_t kWindow = 2 << 20;
constexpr std::size_t kMinPart = 64 << 10;

struct SplitWindow {
  std::size_t offset = 0;  // of its text in the file
  std::vector<char> buf;
  std::string_view text;
  std::vector<DxfSplitPart> parts;
  std::size_t n = 0;  // parts in use
  std::vector<std::thread> pool;
  bool toEnd = false;  // the window reaches the end of the input

  // Cuts the window into parts at what looks like 0 groups (each part confirms the
  // next by ending on one) and reads them on threads.
  void start(const DxfTagReader& r, std::size_t at, unsigned threads) {
    offset = at;
    text = r.peekAt(at, kWindow, buf);
    toEnd = text.size() < kWindow;
    parts.resize(threads);
    n = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    const std::size_t step = std::max(kMinPart, text.size() / threads);
    for (const char* from = b; n < threads && from < e;) {
      const bool lastPart = n + 1 == threads || static_cast<std::size_t>(e - from) <= step;
      const char* to = nullptr;
      if (!lastPart) to = dxfNextZeroGroup(from + step, e, e);
      if (to == nullptr) to = toEnd ? e : dxfNextZeroGroup(from + (e - from) / 2, e, e);
      if (to == nullptr || to <= from) break;
      parts[n].begin = from;
      parts[n].end = to;
      from = to;
      ++n;
    }
    for (std::size_t k = 0; k < n; ++k) {
      try {
        pool.emplace_back(dxfSplitPart, std::ref(parts[k]));
      } catch (const std::system_error&) {
        dxfSplitPart(parts[k]);  // no thread to be had: read it here
      }
    }
  }
  void join() {
    for (std::thread& t : pool) t.join();
    pool.clear();
  }
  // Where the parts end, as an offset in the file.
  std::size_t endOffset() const { return offset + static_cast<std::size_t>(parts[n - 1].end - text.data()); }
  std::size_t offsetOf(const char* p) const { return offset + static_cast<std::size_t>(p - text.data()); }
};
}  // namespace

bool Loader::entitiesOnThreads(long line, unsigned threads) {
  SplitWindow windows[2];
  SplitWindow* cur = &windows[0];
  SplitWindow* ahead = &windows[1];
  long lines = m_r.line();  // before the current window
  cur->start(m_r, m_r.offset(), threads);
  for (;;) {
    cur->join();
    bool clean = cur->n > 0;
    for (std::size_t k = 0; k < cur->n; ++k) clean = clean && cur->parts[k].ended == DxfSplitPart::kClean;
    const bool more = clean && !(cur->toEnd && cur->parts[cur->n - 1].end == cur->text.data() + cur->text.size());
    if (more) ahead->start(m_r, cur->endOffset(), threads);
    bool ok = true;
    for (std::size_t k = 0; ok && k < cur->n; ++k) {
      DxfSplitPart& part = cur->parts[k];
      const long shift = lines - 1;  // the part counts its first line as line 2
      for (const DxfSplitItem& item : part.items) {
        DxfObjTag* tags = part.tags.data() + item.first;
        for (std::uint32_t t = 0; t < item.count; ++t) tags[t].line += shift;
        m_split.tags = tags;
        m_split.reals = part.reals.data() + item.first;
        m_split.n = item.count;
        m_split.i = 0;
        m_split.text = part.begin;
        m_splitPending = true;
        ok = entity(std::string(item.name), item.line + shift, AcDbObjectId::kNull);
        m_split = DxfTagCursor();
        m_splitPending = false;
        if (!ok) break;
      }
      if (!ok) break;
      if (part.ended == DxfSplitPart::kSectionEnd) {
        m_r.seekTo(cur->offsetOf(part.after), lines + part.lines);
        m_sequence.closeOpen();
        return true;
      }
      if (part.ended == DxfSplitPart::kStop) {
        // From here the usual reading gives what a single thread gives.
        m_r.seekTo(cur->offsetOf(part.stop), lines + part.stopLines - 1);
        return entitiesSerially(line);
      }
      lines += part.lines;
    }
    if (!ok) {
      ahead->join();
      return false;
    }
    if (!more) {
      // The end of the input, or an entity larger than a window.
      m_r.seekTo(cur->n > 0 ? cur->endOffset() : cur->offset, lines);
      return entitiesSerially(line);
    }
    std::swap(cur, ahead);
  }
}

AcDbObject* Loader::readKept(const DxfKind*& kind, const DxfKind* fallback, std::uint64_t& h, std::size_t p0,
                             std::size_t d0) {
  DxfTagCursor c = cursor();
  AcDbObject* obj = dxfReadObject(*kind, c, m_ctx, h);
  if (obj != nullptr || m_ctx.failed() || !m_ctx.rejected()) return obj;
  m_ctx.clearRejection();
  m_ctx.pendingNames().resize(p0);
  m_ctx.deferred().resize(d0);
  m_ctx.xrecordOwner = nullptr;
  kind = fallback;
  c = cursor();
  obj = dxfReadObject(*kind, c, m_ctx, h);
  const DxfTagCursor all = cursor();
  if (obj == nullptr && !m_ctx.failed())
    m_ctx.fail(all.n == 0 ? m_r.line() : all.tags[0].line, "groups that cannot be kept");
  return obj;
}

bool Loader::reserveHandle(std::uint64_t h, long line) {
  if (h == 0) return true;
  AcDbObjectId clash;
  if (!m_blockHandles.insert(h).second || m_db.getAcDbObjectId(clash, false, AcDbHandle(h)) == Acad::eOk) {
    m_ctx.fail(line, "handle " + AcDbHandle(h).toString() + " is used twice", Acad::eHandleInUse);
    return false;
  }
  if (h > m_maxHandle) m_maxHandle = h;
  // Past the seed too, so that an object of the file without a handle does not take it.
  tzNoteHandleInUse(&m_db, AcDbHandle(h));
  return true;
}

bool Loader::entity(const std::string& name, long line, AcDbObjectId container) {
  const DxfKindRegistry& kinds = DxfKindRegistry::instance();
  const DxfSequence::Role role = m_sequence.roleOf(name);
  if (role == DxfSequence::kEnd) {
    // SEQEND: only its handle is kept, on the run's parent.
    if (!collect()) return false;
    DxfTagCursor c = cursor();
    std::uint64_t h = 0;
    for (; !c.done(); ++c.i)
      if (c.cur().code == 5 && !m_ctx.ownHandle(c, c.cur(), h)) return false;
    if (!reserveHandle(h, line)) return false;
    m_sequence.end(h);
    return true;
  }
  if (role == DxfSequence::kNone) m_sequence.closeOpen();
  const DxfKind* kind = kinds.byDxfName(name.c_str());
  if (kind == nullptr || !kind->isEntity) kind = kinds.unknownEntity();
  // A vertex outside a polyline's run (one broken by another entity) is no entity the
  // platform models on its own: kept as the file had it.
  if (role != DxfSequence::kChild && name == "VERTEX") kind = kinds.unknownEntity();
  if (!collect()) return false;
  DxfTagCursor c = cursor();
  if (role == DxfSequence::kChild && m_sequence.kind()->takeRawChild != nullptr) {
    std::uint64_t h = 0;
    for (std::size_t k = 0; k < c.n; ++k)
      if (c.tags[k].code == 5 && !m_ctx.ownHandle(c, c.tags[k], h)) return false;
    return reserveHandle(h, line) && m_sequence.kind()->takeRawChild(m_sequence.parent(), c, m_ctx);
  }
  // A 3D polyline or a mesh is not modelled: kept whole, its vertices with it.
  if (name == "POLYLINE") {
    for (std::size_t k = 0; k < c.n; ++k) {
      if (c.tags[k].code != 70) continue;
      long long flags = 0;
      if (m_ctx.integer(c, c.tags[k], DxfType::kInt16, flags) && (flags & (8 | 16 | 64)) != 0)
        kind = kinds.unknownComplexEntity();
      break;
    }
    if (m_ctx.failed()) return false;
  }
  std::uint64_t h = 0;
  const std::size_t p0 = m_ctx.pendingNames().size(), d0 = m_ctx.deferred().size();
  AcDbObject* obj = readKept(kind, kinds.unknownEntity(), h, p0, d0);
  if (obj == nullptr) return false;
  if (AcDbUnknownEntity* u = AcDbUnknownEntity::cast(obj)) {
    u->setDxfName(name);
    auto cls = m_classes.find(name);
    if (cls != m_classes.end()) u->setFileClass(cls->second);
  }
  if (role == DxfSequence::kChild && m_sequence.kind()->takeChild != nullptr) {
    // Kept inside the parent (a vertex): the parent takes its data and its handle.
    m_ctx.pendingNames().resize(p0);
    m_ctx.deferred().resize(d0);
    const bool ok = reserveHandle(h, line) && m_sequence.kind()->takeChild(m_sequence.parent(), obj, h, m_ctx);
    delete obj;
    if (!ok && !m_ctx.failed())
      m_ctx.fail(line, "a bad " + name + " of the " + m_sequence.kind()->dxfName + " before it");
    return ok;
  }
  if (role == DxfSequence::kChild) obj->setOwnerId(m_sequence.parent()->objectId());
  else if (obj->ownerId().isNull())
    obj->setOwnerId(container.isNull() ? standardBlock(m_ctx.paperSpaceFlag) : container);
  AcDbObjectId id;
  if (!place(obj, h, line, id)) return false;
  for (std::size_t k = p0; k < m_ctx.pendingNames().size(); ++k) m_ctx.pendingNames()[k].object = id;
  for (std::size_t k = d0; k < m_ctx.deferred().size(); ++k) m_ctx.deferred()[k].object = id;
  if (role == DxfSequence::kChild) {
    obj->close();
    if (!m_sequence.kind()->adoptChild(m_sequence.parent(), id)) {
      m_ctx.fail(line, "the " + name + " could not be given to the " + m_sequence.kind()->dxfName + " before it");
      return false;
    }
    return true;
  }
  AcDbStub* owner = obj->ownerId().stub();
  auto it = m_blockEntities.find(owner);
  if (it == m_blockEntities.end()) {
    m_blockOrder.push_back(owner);
    m_blockFirstLine[owner] = line;
    it = m_blockEntities.emplace(owner, std::vector<AcDbObjectId>()).first;
  }
  it->second.push_back(id);
  if (kind->opensRun != nullptr && kind->opensRun(obj, m_ctx))
    m_sequence.begin(*kind, obj);  // closed with the run
  else obj->close();
  return true;
}

// ---- OBJECTS ----
bool Loader::objects(long line) {
  const DxfKindRegistry& kinds = DxfKindRegistry::instance();
  while (next()) {
    if (m_tag.code != 0) {
      m_ctx.fail(m_tag.line, "0 and an object or 0 ENDSEC expected, found " + std::to_string(m_tag.code));
      return false;
    }
    if (m_tag.value == "ENDSEC") return true;
    const std::string name(m_tag.value);
    const long objLine = m_tag.line;
    const DxfKind* kind = kinds.byDxfName(name.c_str());
    if (kind == nullptr || kind->isEntity || kind->keep == DxfKind::kKeptRecord ||
        (!kind->subclasses.empty() && std::strcmp(kind->subclasses[0].marker, "AcDbSymbolTableRecord") == 0))
      kind = kinds.unknownObject();
    if (!collect()) return false;
    std::uint64_t h = 0;
    const std::size_t p0 = m_ctx.pendingNames().size(), d0 = m_ctx.deferred().size();
    AcDbObject* obj = readKept(kind, kinds.unknownObject(), h, p0, d0);
    if (obj == nullptr) return false;
    if (AcDbUnknownObject* u = AcDbUnknownObject::cast(obj)) {
      u->setDxfName(name);
      auto cls = m_classes.find(name);
      if (cls != m_classes.end()) u->setFileClass(cls->second);
    }
    AcDbObjectId id;
    if (!place(obj, h, objLine, id)) return false;
    for (std::size_t k = p0; k < m_ctx.pendingNames().size(); ++k) m_ctx.pendingNames()[k].object = id;
    for (std::size_t k = d0; k < m_ctx.deferred().size(); ++k) m_ctx.deferred()[k].object = id;
    // The first object is the named-object dictionary.
    if (!m_sawObjects && AcDbDictionary::cast(obj) != nullptr) m_db.setNamedObjectsDictionaryId(id);
    m_sawObjects = true;
    obj->close();
  }
  sectionNeverEnds("OBJECTS", line);
  return false;
}

// ---- the link pass ----
bool Loader::finish() {
  // Owners that name nothing make the file unusable; other links to nothing are dropped.
  long worstLine = 0;
  std::uint64_t worst = 0;
  for (const auto& f : m_ctx.forwardRefs())
    if (f.second.owner && (worst == 0 || f.second.line < worstLine)) {
      worst = f.first;
      worstLine = f.second.line;
    }
  if (worst != 0) {
    m_ctx.fail(worstLine, "the owner handle " + AcDbHandle(worst).toString() + " names no object in the file",
               Acad::eBadDxfSequence);
    return false;
  }
  // Blocks receive their entities.
  for (AcDbStub* s : m_blockOrder) {
    const AcDbObjectId blockId(s);
    std::vector<AcDbObjectId>& ids = m_blockEntities[s];
    AcDbBlockTableRecord* block = nullptr;
    if (AcDbBlockTableRecord::cast(tzPeekObject(blockId)) == nullptr ||
        acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk) {
      m_ctx.fail(m_blockFirstLine[s],
                 "the owner of an entity (handle " + blockId.handle().toString() + ") is not a block");
      return false;
    }
    std::vector<AcDbObjectId> all = block->entityIds();
    all.insert(all.end(), ids.begin(), ids.end());
    block->setEntityIdsFromFile(std::move(all));
    block->close();
  }
  // Names that were not known while reading: layers and linetypes are made as the CAD
  // program makes them; a block that is not defined is an error.
  for (DxfReadContext::PendingName& p : m_ctx.pendingNames()) {
    AcDbObjectId id = m_ctx.nameId(p.field->table, p.name);
    if (id.isNull()) {
      if (p.field->table == DxfNameTable::kBlock) {
        m_ctx.fail(p.line, "the block " + dxfQuoteForMessage(p.name) + " is not defined");
        return false;
      }
      id = dxfAddNamedRecord(m_db, p.field->table, p.name.c_str());
      if (id.isNull()) continue;  // a name no table takes: the link stays unset
      m_ctx.addName(p.field->table, p.name, id);
    }
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, p.object, AcDb::kForWrite) != Acad::eOk) continue;
    p.field->setId(obj, id);
    obj->close();
  }
  for (const DxfReadContext::Deferred& d : m_ctx.deferred()) {
    if (!d.target.isValid()) continue;  // a link to nothing
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, d.object, AcDb::kForWrite) != Acad::eOk) continue;
    d.field->setId(obj, d.target);
    obj->close();
  }
  if (!dxfCompleteDrawing(m_db, m_ctx)) return false;
  dxfNameGroups(m_db);
  if (!dxfApplyHeader(m_header, m_db, m_ctx)) return false;
  std::uint64_t seed = m_maxHandle + 1;
  if (m_header.handseed > seed) seed = m_header.handseed;
  if (seed > m_db.handseed().value()) m_db.setHandseed(AcDbHandle(seed));
  // Only now, past every handle of the file, do the parts a file left without a handle
  // get one: a write open's end gives them.
  m_db.impl().deferPartHandles = false;
  for (const AcDbObjectId& id : m_sequence.parents()) {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) == Acad::eOk) obj->close();
  }
  return !m_ctx.failed();
}

}  // namespace

Acad::ErrorStatus dxfLoad(AcDbDatabase& db, DxfTagReader& reader, const std::string& fileName,
                          std::string& error) {
  Loader loader(db, reader, fileName);
  // Extents follow from the file's header, not from measuring every entity as it lands.
  db.impl().extDirty = true;
  db.impl().deferPartHandles = true;
  if (!loader.run()) {
    db.impl().deferPartHandles = false;
    error = loader.ctx().error();
    return loader.ctx().status() == Acad::eOk ? Acad::eBadDxfSequence : loader.ctx().status();
  }
  return Acad::eOk;
}
