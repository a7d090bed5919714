#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "platform/db/error_status.h"
#include "platform/db/object_id.h"
#include "platform/db/raw_tags.h"
#include "platform/db/xrecord.h"
#include "platform/dxf/dxf_kind.h"
#include "platform/dxf/dxf_tag_writer.h"
#include "platform/dxf/dxf_text_codec.h"

class AcDbDatabase;
class AcDbObject;

// A group of the object being read: its code, where its value lies in the object's text
// and the line its code stood on.
struct DxfObjTag {
  int code;
  std::uint32_t off, len;
  long line;
};

// The groups of one object (from its 0 group to the next), with a position.
struct DxfTagCursor {
  const DxfObjTag* tags = nullptr;
  std::size_t n = 0;
  std::size_t i = 0;
  const char* text = nullptr;
  // The values of the groups already read as reals, NaN where not (groups read apart on
  // another thread); null: none are.
  const double* reals = nullptr;
  bool done() const { return i >= n; }
  const DxfObjTag& cur() const { return tags[i]; }
  std::string_view value(const DxfObjTag& t) const { return std::string_view(text + t.off, t.len); }
  std::string_view value() const { return value(tags[i]); }
  bool peekCode(int code) const { return i < n && tags[i].code == code; }
};

// What the reader knows while it builds objects: the database it fills, the file's text
// conversion and version, the links left for the second pass, and the first error.
class DxfReadContext {
 public:
  // The largest handle a file may use.
  static constexpr std::uint64_t kMaxFileHandle = 0x7FFFFFFFFFFFFFFFULL;
  // The handle of an object (group 5), which h holds once read: a second one in the same
  // object is an error (it would name an object no written file holds).
  bool ownHandle(const DxfTagCursor& c, const DxfObjTag& t, std::uint64_t& h);

  DxfReadContext(AcDbDatabase& db, const std::string& fileName);

  AcDbDatabase& db() { return m_db; }
  DxfTextCodec& codec() { return m_codec; }
  int version() const { return m_version; }  // 1009 for R12, 1015, 1018, 1032, ...
  void setVersion(int v) { m_version = v; }

  // Errors: the first one is kept; "file:line: what".
  void fail(long line, const std::string& what, Acad::ErrorStatus status = Acad::eBadDxfSequence);
  // A raw value as a message quotes it: decoded from the file's code page like its names,
  // so that messages are in one code page whatever the file's.
  std::string quoted(std::string_view raw);
  Acad::ErrorStatus status() const { return m_status; }
  bool failed() const { return m_failed; }
  // Groups that are well formed but that the platform's object cannot take (a hatch loop
  // of one vertex, an ellipse of ratio 0): the loader keeps that object as it was in the
  // file instead, as an unknown one, rather than refusing the file or changing it.
  void reject(long line, const std::string& what) {
    if (!m_rejected) m_rejection = std::to_string(line) + ": " + what;
    m_rejected = true;
  }
  bool rejected() const { return m_rejected; }
  const std::string& rejection() const { return m_rejection; }  // "line: what"
  void clearRejection() { m_rejected = false; }
  bool stopped() const { return m_failed || m_rejected; }
  const std::string& error() const { return m_error; }
  long errorLine() const { return m_errorLine; }
  const std::string& fileName() const { return m_file; }

  // Values. On a bad value they record the error and answer false.
  bool real(const DxfTagCursor& c, const DxfObjTag& t, double& v);
  bool integer(const DxfTagCursor& c, const DxfObjTag& t, DxfType type, long long& v);
  std::string text(const DxfTagCursor& c, const DxfObjTag& t);
  bool handle(const DxfTagCursor& c, const DxfObjTag& t, std::uint64_t& h);
  // The id of a handle; a handle not seen yet gets a slot now and is remembered with its
  // line, so that one never defined can be reported (owners) or dropped (other links).
  AcDbObjectId idOf(std::uint64_t h, long line, bool isOwner);
  AcDbObjectId refOf(const DxfTagCursor& c, const DxfObjTag& t, bool isOwner = false);
  void noteDefined(std::uint64_t h) { m_forward.erase(h); }
  struct ForwardRef {
    long line;
    bool owner;
  };
  const std::unordered_map<std::uint64_t, ForwardRef>& forwardRefs() const { return m_forward; }

  // Names of symbol table records, as the tables were read.
  void addName(DxfNameTable table, const std::string& name, AcDbObjectId id);
  AcDbObjectId nameId(DxfNameTable table, const std::string& name) const;
  // A name not known yet is resolved after every table and block is read.
  struct PendingName {
    AcDbObjectId object;  // set by the loader once the object is resident
    const DxfField* field;
    std::string name;
    long line;
  };
  std::vector<PendingName>& pendingNames() { return m_pendingNames; }
  // Links set once every object exists (the object is opened for write then).
  struct Deferred {
    AcDbObjectId object;
    const DxfField* field;
    AcDbObjectId target;
  };
  std::vector<Deferred>& deferred() { return m_deferred; }

  // The data of the Xrecord being read, given to it once complete.
  const AcDbObject* xrecordOwner = nullptr;
  std::vector<AcDbXrecord::Item> xrecordItems;
  // Group 67 of the entity just read (R12 files say paper space only by it), and group
  // 66 of an INSERT (attributes follow).
  bool paperSpaceFlag = false;
  bool attributesFollow = false;

 private:
  AcDbDatabase& m_db;
  std::string m_file;
  DxfTextCodec m_codec;
  int m_version = 1009;
  bool m_failed = false;
  bool m_rejected = false;
  std::string m_rejection;
  Acad::ErrorStatus m_status = Acad::eOk;
  std::string m_error;
  long m_errorLine = 0;
  std::unordered_map<std::uint64_t, ForwardRef> m_forward;
  std::unordered_map<std::string, AcDbObjectId> m_names[6];
  std::vector<PendingName> m_pendingNames;
  std::vector<Deferred> m_deferred;
};

// What the writer needs besides the groups: handles and names of linked objects.
class DxfWriteContext {
 public:
  DxfWriteContext(AcDbDatabase& db, DxfTagWriter& w) : m_db(db), m_w(w), m_links(std::make_shared<Links>()) {}
  // A context for formatting a part of the file apart (on another thread): the same
  // links, its own writer. It must not give out handles.
  DxfWriteContext(const DxfWriteContext& base, DxfTagWriter& w) : m_db(base.m_db), m_w(w), m_links(base.m_links) {}
  AcDbDatabase& db() { return m_db; }
  DxfTagWriter& w() { return m_w; }
  // The handle written for a link: 0 for a null id or an object that is not written.
  std::uint64_t handleOf(AcDbObjectId id) const;
  // The name of a symbol table record ("" for none), as the file gives it.
  std::string nameOf(AcDbObjectId id) const;
  // A block written under another name than it has (the current paper layout's block is
  // "*Paper_Space" in a file, whatever the database calls it).
  void renameBlock(AcDbObjectId block, const std::string& name) { m_links->blockNames[block.stub()] = name; }
  // Whether the block is a layout's block (its entities carry group 67 in paper space).
  bool isLayoutBlock(AcDbObjectId blockId) const;
  // Every symbol table record of the database noted with its name (and whether a block
  // is a layout's) before writing begins: from then on names are looked up, never
  // opened, so that parts of the file can be formatted on several threads at once.
  void noteRecord(AcDbObjectId id, const std::string& name, bool layoutBlock);
  void setRecordsNoted() { m_links->recordsNoted = true; }
  // Writes one object's groups from its kind. A sub-entity kept inside its parent (a
  // vertex) is written from a stand-in object with the handle and owner given.
  void writeObject(const DxfKind& kind, const AcDbObject* obj, std::uint64_t handle = 0, std::uint64_t owner = 0);
  // A handle not held by any object, for the groups the file needs that the database
  // does not keep (BLOCK and ENDBLK of a new block, tables it never had).
  std::uint64_t newHandle() { return m_nextHandle++; }
  void setNextHandle(std::uint64_t h) { m_nextHandle = h; }
  std::uint64_t nextHandle() const { return m_nextHandle; }
  // Reactors the file needs that the object does not hold: a viewport's clip entity
  // names its viewport.
  void addReactor(AcDbObjectId of, std::uint64_t reactor) { m_links->extraReactors[of.stub()].push_back(reactor); }

 private:
  struct Links {
    std::unordered_map<AcDbStub*, std::vector<std::uint64_t>> extraReactors;
    std::unordered_map<AcDbStub*, std::string> blockNames;
    std::unordered_map<AcDbStub*, std::pair<std::string, bool>> records;  // name, layout block
    bool recordsNoted = false;
  };
  AcDbDatabase& m_db;
  DxfTagWriter& m_w;
  std::uint64_t m_nextHandle = 1;
  std::shared_ptr<Links> m_links;
};

// A real as the reader takes it: spaces around and a '+' allowed, finite; false otherwise.
bool dxfParseReal(std::string_view text, double& v);

// Fold for name lookups: Latin letters upper-cased, other bytes as they are.
std::string dxfFoldName(std::string_view name);

// Reads one object of the kind from its groups (the cursor past its 0 group). Null when
// the groups are bad (the context holds why). The object is not resident yet; its handle
// goes to h (0 when the file gave none).
// premade: an object to fill instead of a new one of the kind.
AcDbObject* dxfReadObject(const DxfKind& kind, DxfTagCursor& c, DxfReadContext& ctx, std::uint64_t& h,
                          AcDbObject* premade = nullptr);
// Reads one field at the cursor (the cursor is left after its groups).
bool dxfReadField(const DxfField& f, AcDbObject* obj, DxfTagCursor& c, DxfReadContext& ctx);
// Writes one field.
void dxfWriteField(const DxfField& f, const AcDbObject* obj, DxfWriteContext& ctx);
// The same for a field of a plain record (a staging record, an item of a run).
bool dxfReadRecordField(const DxfRecordField& f, void* rec, DxfTagCursor& c, DxfReadContext& ctx);
void dxfWriteRecordField(const DxfRecordField& f, const void* rec, DxfWriteContext& ctx);
