// Reading a template block's keyword texts: the template of a large sheet, 20,000
// entities of which 200 are keyword texts. The position keywords stand near the end of
// the block, so every lookup of one walks nearly the whole block.
//
// PlainWalk is one walk of the block (each entity opened for read and closed): the unit
// the other two are measured in. ReadTemplateParams finds all positions in one walk;
// OneWalkPerKeyword is what looking each position keyword up on its own costs.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/db/block_table_record.h"
#include "platform/db/database.h"
#include "platform/db/entity.h"
#include "platform/db/host_services.h"
#include "platform/db/line.h"
#include "platform/db/symbol_table.h"
#include "platform/db/text.h"
#include "template/block_template_reader.h"
#include "template/template_param.h"

namespace {

constexpr int kEntities = 20000;
constexpr int kKeywordTexts = 200;

const char* const kPositionKeywords[] = {"[SP]",   "[EP]",       "[MAX]",  "[MIN]", "[TZXH]",
                                         "[TLSP]", "[TZBORDER]", "[PMAX]", "[PMIN]"};
constexpr int kPositions = 9;

// Keyword texts that are not positions: lists and settings, tables, remarks, rulers.
CString OtherKeyword(int i) {
  CString s;
  switch (i % 8) {
    case 0: s.Format("[T%d_LIEKUAN=20,30,%d]", i, i); break;
    case 1: s.Format("[T%d_SP]", i); break;
    case 2: s.Format("[RM=%d,AREA,2.5,0,0,1]", i); break;
    case 3: s.Format("[SR=A,B,F,%d]", i); break;
    case 4: s.Format("[LIEKUAN=%d]", i); break;
    case 5: s = "[STATISTIC=X,{round(SUM(Y),2)},Z]"; break;
    case 6: s.Format("[TULICANSHU=1.5,2,3,%d,5,6]", i); break;
    default: s.Format("[PHATCH=ANSI31,45,2,%d]", i % 255 + 1); break;
  }
  return s;
}

class TemplateDrawing {
 public:
  TemplateDrawing() : m_db(new AcDbDatabase(true)) {
    acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
    AcDbBlockTable* table = nullptr;
    m_db->getBlockTable(table, AcDb::kForWrite);
    AcDbBlockTableRecord* block = new AcDbBlockTableRecord;
    block->setName("TEMPLATE");
    table->add(m_blockId, block);
    table->close();
    // A keyword text every 100 entities; the last nine are the position keywords.
    int keyword = 0;
    for (int i = 0; i < kEntities; ++i) {
      const double x = (i % 200) * 5.0, y = (i / 200) * 5.0;
      AcDbEntity* ent = nullptr;
      if (i % (kEntities / kKeywordTexts) == kEntities / kKeywordTexts - 1) {
        const CString text = keyword >= kKeywordTexts - kPositions
                                 ? CString(kPositionKeywords[keyword - (kKeywordTexts - kPositions)])
                                 : OtherKeyword(keyword);
        ent = new AcDbText(AcGePoint3d(x, y, 0), text);
        m_keyTexts.Add(text);
        ++keyword;
      } else if (i % 4 == 0) {
        ent = new AcDbText(AcGePoint3d(x, y, 0), "用地性质");  // the sheet's ordinary labels
      } else {
        ent = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 4, y + 3, 0));
      }
      AcDbObjectId id;
      block->appendAcDbEntity(id, ent);
      ent->close();
    }
    block->close();
  }
  ~TemplateDrawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  AcDbObjectId blockId() const { return m_blockId; }
  const CStringArray& keyTexts() const { return m_keyTexts; }

 private:
  std::unique_ptr<AcDbDatabase> m_db;
  AcDbObjectId m_blockId;
  CStringArray m_keyTexts;
};

TemplateDrawing& Drawing() {
  static TemplateDrawing drawing;
  return drawing;
}

void PlainWalk(benchmark::State& state) {
  const AcDbObjectId blockId = Drawing().blockId();
  for (auto _ : state) {
    AcDbBlockTableRecord* block = nullptr;
    acdbOpenObject(block, blockId, AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) {
      AcDbEntity* ent = nullptr;
      if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
      ++n;
      ent->close();
    }
    delete it;
    block->close();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(PlainWalk)->Unit(benchmark::kMillisecond);

void ReadTemplateParams(benchmark::State& state) {
  CBlockTemplateReader mgr;
  for (auto _ : state) {
    CTemplateParam param;
    mgr.ReadTemplateParams(Drawing().blockId(), Drawing().keyTexts(), param);
    benchmark::DoNotOptimize(param.m_posMinPoint);
  }
}
BENCHMARK(ReadTemplateParams)->Unit(benchmark::kMillisecond);

void OneWalkPerKeyword(benchmark::State& state) {
  CBlockTemplateReader mgr;
  for (auto _ : state) {
    AcGePoint3d pt;
    for (const CString& text : Drawing().keyTexts())
      for (const char* k : kPositionKeywords)
        if (text == k) mgr.GetKeyTextPosition(Drawing().blockId(), text, pt);
    benchmark::DoNotOptimize(pt);
  }
}
BENCHMARK(OneWalkPerKeyword)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
