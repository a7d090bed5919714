#pragma once
// Fields of plain records: the staging record of a subclass whose object takes its values
// only all together, and the items of its runs. A field names the member it holds, so the
// record's struct and its table are all a kind needs:
//
//   struct Vertex { AcGePoint3d at; double bulge = 0; };
//   struct Loop { long long type = 0; std::vector<Vertex> vertices; };
//   dxfAt<&Loop::type>(92, DxfType::kInt32),
//   dxfRunAt<&Loop::vertices>(93, "vertices", {dxfAt<&Vertex::at>(10, DxfType::kPoint2),
//                                              dxfAt<&Vertex::bulge>(42, DxfType::kReal, kDxfOptional)})
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include "platform/dxf/dxf_kind.h"

template <class M>
struct DxfMemberOf;
template <class C, class V>
struct DxfMemberOf<V C::*> {
  using Record = C;
  using Value = V;
};

// A field holding the member M of its record: a real or angle (double, radians for
// kAngle), an integer or flag, a point (AcGePoint3d), a text, or a reference (AcDbObjectId).
template <auto M>
DxfRecordField dxfAt(int code, DxfType type, std::uint8_t flags = 0, double def = 0) {
  using C = typename DxfMemberOf<decltype(M)>::Record;
  using V = typename DxfMemberOf<decltype(M)>::Value;
  DxfRecordField f;
  f.code = code;
  f.type = type;
  f.flags = flags;
  f.def[0] = def;
  if constexpr (std::is_same_v<V, double>) {
    f.getReal = +[](const void* r) { return static_cast<const C*>(r)->*M; };
    f.setReal = +[](void* r, double v) { static_cast<C*>(r)->*M = v; };
  } else if constexpr (std::is_same_v<V, bool>) {
    f.getInt = +[](const void* r) -> long long { return (static_cast<const C*>(r)->*M) ? 1 : 0; };
    f.setInt = +[](void* r, long long v) { static_cast<C*>(r)->*M = v != 0; };
  } else if constexpr (std::is_integral_v<V>) {
    f.getInt = +[](const void* r) { return static_cast<long long>(static_cast<const C*>(r)->*M); };
    f.setInt = +[](void* r, long long v) { static_cast<C*>(r)->*M = static_cast<V>(v); };
  } else if constexpr (std::is_same_v<V, AcGePoint3d>) {
    f.getPoint = +[](const void* r) { return static_cast<const C*>(r)->*M; };
    f.setPoint = +[](void* r, const AcGePoint3d& v) { static_cast<C*>(r)->*M = v; };
  } else if constexpr (std::is_same_v<V, std::string>) {
    f.getText = +[](const void* r) { return static_cast<const C*>(r)->*M; };
    f.setText = +[](void* r, const std::string& v) { static_cast<C*>(r)->*M = v; };
  } else {
    static_assert(std::is_same_v<V, AcDbObjectId>, "a member of a type no field holds");
    f.getId = +[](const void* r) { return static_cast<const C*>(r)->*M; };
    f.setId = +[](void* r, AcDbObjectId v) { static_cast<C*>(r)->*M = v; };
  }
  return f;
}

namespace dxf_detail {

inline std::shared_ptr<DxfRunForm> runOver(const char* what, std::vector<DxfRecordField> item, DxfType countType) {
  auto run = std::make_shared<DxfRunForm>();
  run->item = std::move(item);
  run->countType = countType;
  run->what = what;
  return run;
}

template <class R>
DxfFieldOf<R> runField(int code, std::uint8_t flags, std::shared_ptr<DxfRunForm> run) {
  DxfFieldOf<R> f;
  f.code = code;
  f.type = DxfType::kRun;
  f.flags = flags;
  f.run = std::move(run);
  return f;
}

}  // namespace dxf_detail

// A run held in the member M (a std::vector of items) of its record, counted by a group
// of `code` (see kDxfNoCount, kDxfAsManyAsFollow); `item` are the fields of one item.
template <auto M>
DxfRecordField dxfRunAt(int code, const char* what, std::vector<DxfRecordField> item, std::uint8_t flags = 0,
                        DxfType countType = DxfType::kInt32) {
  using C = typename DxfMemberOf<decltype(M)>::Record;
  using V = typename DxfMemberOf<decltype(M)>::Value;
  auto run = dxf_detail::runOver(what, std::move(item), countType);
  run->add = +[](void* r) -> void* {
    V& items = static_cast<C*>(r)->*M;
    items.emplace_back();
    return &items.back();
  };
  run->count = +[](const void* r) { return (static_cast<const C*>(r)->*M).size(); };
  run->at = +[](const void* r, std::size_t k) -> const void* { return &(static_cast<const C*>(r)->*M)[k]; };
  return dxf_detail::runField<void>(code, flags, std::move(run));
}

// A run of the object itself, its items of type Item: Give appends the items read to the
// object, Take lists the object's items for writing; Keep, when given, sees the groups the
// run was read from (see DxfRunForm::keep).
//
//   dxfObjectRun<Vertex, giveVertices, takeVertices>(10, "vertices", {...}, kDxfNoCount)
template <class Item, bool (*Give)(AcDbObject*, std::vector<Item>&, DxfReadContext&, long line),
          void (*Take)(const AcDbObject*, std::vector<Item>&, DxfWriteContext&),
          void (*Keep)(AcDbObject*, const std::vector<Item>&, const DxfTagCursor&, std::size_t from,
                       DxfReadContext&) = nullptr>
DxfField dxfObjectRun(int code, const char* what, std::vector<DxfRecordField> item, std::uint8_t flags = 0,
                      DxfType countType = DxfType::kInt32) {
  using V = std::vector<Item>;
  auto run = dxf_detail::runOver(what, std::move(item), countType);
  run->add = +[](void* list) -> void* {
    V& items = *static_cast<V*>(list);
    items.emplace_back();
    return &items.back();
  };
  run->count = +[](const void* list) { return static_cast<const V*>(list)->size(); };
  run->at = +[](const void* list, std::size_t k) -> const void* { return &(*static_cast<const V*>(list))[k]; };
  // One list per thread, kept from run to run, so that a file's many short runs need no
  // allocation (a run is never read or written inside another of the object's own).
  run->makeList = +[]() -> void* {
    thread_local V list;
    list.clear();
    return &list;
  };
  run->dropList = +[](void* list) {
    V& items = *static_cast<V*>(list);
    items.clear();
    if (items.capacity() > 4096) V().swap(items);  // a long run's room goes back
  };
  run->give = +[](AcDbObject* o, void* list, DxfReadContext& ctx, long line) {
    return Give(o, *static_cast<V*>(list), ctx, line);
  };
  run->take = +[](const AcDbObject* o, void* list, DxfWriteContext& ctx) { Take(o, *static_cast<V*>(list), ctx); };
  if constexpr (Keep != nullptr)
    run->keep = +[](AcDbObject* o, const void* list, const DxfTagCursor& c, std::size_t from,
                    DxfReadContext& ctx) { Keep(o, *static_cast<const V*>(list), c, from, ctx); };
  return dxf_detail::runField<AcDbObject>(code, flags, std::move(run));
}

// A run whose items keep, in their member M (a long), the line their first group stood
// on: what a give that refuses an item tells.
template <auto M, class R>
DxfFieldOf<R> withItemLines(DxfFieldOf<R> f) {
  using C = typename DxfMemberOf<decltype(M)>::Record;
  auto run = std::make_shared<DxfRunForm>(*f.run);
  run->setLine = +[](void* item, long line) { static_cast<C*>(item)->*M = line; };
  f.run = std::move(run);
  return f;
}

// The stage of a subclass whose values are gathered in a record S: Load fills it from the
// object for writing, Apply gives what was read to the object.
template <class S, void (*Load)(const AcDbObject*, S&, DxfWriteContext&),
          bool (*Apply)(AcDbObject*, S&, DxfReadContext&, long line)>
std::shared_ptr<const DxfStage> dxfStage(std::vector<DxfRecordField> fields) {
  auto stage = std::make_shared<DxfStage>();
  stage->fields = std::move(fields);
  stage->make = +[]() -> void* { return new S; };
  stage->drop = +[](void* s) { delete static_cast<S*>(s); };
  stage->load = +[](const AcDbObject* o, void* s, DxfWriteContext& ctx) { Load(o, *static_cast<S*>(s), ctx); };
  stage->apply = +[](AcDbObject* o, void* s, DxfReadContext& ctx, long line) {
    return Apply(o, *static_cast<S*>(s), ctx, line);
  };
  return stage;
}
