// A layout's print record written and read back, in memory and through a drawing file.
#include "records/acad_layout_xrecord_mgr.h"
#include "tests/records/layout_record_fields.h"
#include "tests/records/records_fixture.h"

namespace {

using LayoutRecordRoundTrip = RecordsRoundTrip;

// The tests write records through CAcadLayoutXrecordMgr, call Reload, and compare what is read
// afterwards; each test runs once for every store that recordStores gives. Object ids are not
// stored as such: SetHandleFromObjectID must copy them into pairs of integers before the write,
// and GetObjectIds turns the pairs back into ids after the read. The tests also cover fields
// outside the chain, the order in which all layouts are read, a repeated write and a deletion.
CLayoutXrecord fullRecord() {
  CLayoutXrecord r;
  r.m_layoutName = "Layout1";
  r.m_callerText1 = "规划";
  r.m_callerText2 = "  kept as given  ";
  r.m_callerCode = -123456;
  r.m_callerValue1 = 1250.5;
  r.m_callerValue2 = -0.125;
  r.m_callerValue3 = 0.0;
  r.m_callerValue4 = 1.0e6;
  r.m_frontViewportLayer = "前端视口";
  r.m_backViewportLayer = "背景视口";
  r.m_positionViewportLayer = "位置视口";
  r.m_scaleDenominator = "500";
  r.m_callerText3 = "text3";
  r.m_cutlineLayer = "图例";
  // An empty text must still take its place in the chain: reading goes by position, so leaving it
  // out would shift every later field.
  r.m_callerText4 = "";
  r.m_callerText5 = "text5";
  return r;
}

TEST_P(LayoutRecordRoundTrip, EveryStoredFieldAndTheSixIdsComeBack) {
  CLayoutXrecord written = fullRecord();
  written.m_layoutId = layoutId(db, "Layout1");
  written.m_layoutBlockId = db->paperSpaceId();
  // Layers stand in for the border and the other objects here, since the test needs nothing from
  // them but a handle.
  written.m_borderId = tzt::addLayer(db, "BORDER");
  written.m_callerId1 = tzt::addLayer(db, "C1");
  written.m_positionRangeId = tzt::addLayer(db, "RANGE");
  // A handle above 32 bits, so that the high word is really kept.
  ASSERT_EQ(db->setHandseed(AcDbHandle(0x5u, 0x1u)), Acad::eOk);
  written.m_callerId2 = tzt::addLayer(db, "HIGH");
  ASSERT_EQ(written.m_callerId2.handle().high(), 1u);
  // Has to come after the last id is set and before the write; an id that is not copied is stored
  // as -1.
  written.SetHandleFromObjectID();
  // Handles are kept for the comparison because they survive saving and loading, whereas an object
  // id is valid only for the database in memory.
  const AcDbHandle layoutH = written.m_layoutId.handle(), blockH = written.m_layoutBlockId.handle(),
                   borderH = written.m_borderId.handle(), c1H = written.m_callerId1.handle(),
                   c2H = written.m_callerId2.handle(), rangeH = written.m_positionRangeId.handle();
  ASSERT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(written), 1);

  ASSERT_NO_FATAL_FAILURE(Reload());

  // The chain: 28 items under the codes of their fields, no version item.
  const std::vector<AcDbXrecord::Item> items = recordItems(layoutId(db, "Layout1"), "TZPrintConfig");
  ASSERT_EQ(items.size(), 28u);
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(items[n - 1].code, storedCode(n)) << "item " << n;

  // What is not stored stays as the reader's record held it.
  const AcDbObjectId zero = db->layerZero();
  CLayoutXrecord back;
  back.m_layoutName = "Layout1";
  back.m_frozenFrontLayerIds.append(zero);
  back.m_frozenBackLayerIds.append(zero);
  back.m_positionLayerIds.append(zero);
  back.m_callerIds1.append(zero);
  back.m_callerIds2.append(zero);
  back.m_positionWindowMode = 2;
  back.m_positionWindowMin = AcGePoint3d(1, 2, 3);
  back.m_positionWindowMax = AcGePoint3d(4, 5, 6);
  ASSERT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(back), 1);
  // The id checks below depend on this call, which resolves the handle pairs just read against the
  // current drawing.
  back.GetObjectIds();

  for (int n = 1; n <= 28; ++n) EXPECT_EQ(storedField(back, n), storedField(written, n)) << "item " << n;
  EXPECT_EQ(back.m_layoutId.handle(), layoutH);
  EXPECT_EQ(back.m_layoutBlockId.handle(), blockH);
  EXPECT_EQ(back.m_borderId.handle(), borderH);
  EXPECT_EQ(back.m_callerId1.handle(), c1H);
  EXPECT_EQ(back.m_callerId2.handle(), c2H);
  EXPECT_EQ(back.m_positionRangeId.handle(), rangeH);
  // Element 1 is the high word, so a handle cut to 32 bits would fail here.
  EXPECT_EQ(back.m_callerHandle2[1], 1);
  for (const AcDbObjectIdArray* ids : {&back.m_frozenFrontLayerIds, &back.m_frozenBackLayerIds,
                                       &back.m_positionLayerIds, &back.m_callerIds1, &back.m_callerIds2}) {
    ASSERT_EQ(ids->length(), 1);
    EXPECT_EQ((*ids)[0], zero);
  }
  EXPECT_EQ(back.m_positionWindowMode, 2);
  EXPECT_EQ(back.m_positionWindowMin, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(back.m_positionWindowMax, AcGePoint3d(4, 5, 6));
}

TEST_P(LayoutRecordRoundTrip, HandlesNeverSetAreMinusOneAndResolveToNothing) {
  CLayoutXrecord written;
  written.m_layoutName = "Layout1";
  written.m_layoutId = layoutId(db, "Layout1");  // not copied: SetHandleFromObjectID is not called
  ASSERT_EQ(CAcadLayoutXrecordMgr().WriteLayoutConfig(written), 1);

  ASSERT_NO_FATAL_FAILURE(Reload());

  const std::vector<AcDbXrecord::Item> items = recordItems(layoutId(db, "Layout1"), "TZPrintConfig");
  ASSERT_EQ(items.size(), 28u);
  // Six ids of two integers each make these twelve positions: 9 to 18 hold five pairs, 27 and 28
  // the sixth.
  for (int n : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 27, 28}) EXPECT_EQ(items[n - 1].integer, -1) << n;
  EXPECT_EQ(items[3].integer, -1) << "the caller code's default";

  CLayoutXrecord back;
  back.m_layoutName = "Layout1";
  ASSERT_EQ(CAcadLayoutXrecordMgr().ReadLayoutConfig(back), 1);
  AcDbObjectId probe;
  // The layout exists and the written record had its id, yet the stored pair is -1, -1 and must
  // not resolve to any object.
  EXPECT_EQ(back.GetObjectId(back.m_layoutHandle[0], back.m_layoutHandle[1], probe), 0);
  back.GetObjectIds();
  for (const AcDbObjectId* id : {&back.m_layoutId, &back.m_layoutBlockId, &back.m_borderId, &back.m_callerId1,
                                 &back.m_callerId2, &back.m_positionRangeId})
    EXPECT_TRUE(id->isNull());
}

TEST_P(LayoutRecordRoundTrip, ReadAllAppendsInSortedKeyOrder) {
  // Insertion order Zeta, alpha, Layout1 differs from the sorted order alpha, Layout1, Zeta;
  // Layout1 carries no record. One record names itself differently from its key.
  tzt::addLayout(db, "Zeta");
  tzt::addLayout(db, "alpha");
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord zeta;
  zeta.m_layoutName = "Zeta";
  zeta.m_scaleDenominator = "2000";
  ASSERT_EQ(mgr.WriteLayoutConfig(zeta), 1);
  CLayoutXrecord alpha;
  alpha.m_layoutName = "renamed";
  alpha.m_scaleDenominator = "500";
  AcDbObject* alphaLayout = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(alphaLayout, layoutId(db, "alpha"), AcDb::kForWrite), Acad::eOk);
  // Writes into the open layout directly, so the record's name plays no part in finding it.
  // WriteLayoutConfig would look for a layout called "renamed", find none and store nothing.
  EXPECT_EQ(mgr.WriteLayoutEntityInfo(alphaLayout, alpha), 1);
  alphaLayout->close();

  ASSERT_NO_FATAL_FAILURE(Reload());

  CArray<CLayoutXrecord, CLayoutXrecord&> records;
  CLayoutXrecord already;
  already.m_layoutName = "already there";
  // An element already in the list must stay in front, because the read appends and does not empty
  // the list.
  records.Add(already);
  EXPECT_EQ(mgr.ReadLayoutConfig(records), 1);

  // The earlier element, alpha and Zeta make three; Layout1 has no record and adds none.
  ASSERT_EQ(records.GetSize(), 3);
  EXPECT_EQ(records[0].m_layoutName, "already there");
  // The name comes from the stored chain and not from the dictionary key, which is "alpha".
  EXPECT_EQ(records[1].m_layoutName, "renamed");
  EXPECT_EQ(records[1].m_scaleDenominator, "500");
  EXPECT_EQ(records[2].m_layoutName, "Zeta");
  EXPECT_EQ(records[2].m_scaleDenominator, "2000");
}

TEST_P(LayoutRecordRoundTrip, ASecondWriteReplacesTheChainOfTheSameRecord) {
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord record;
  record.m_layoutName = "Layout1";
  record.m_scaleDenominator = "500";
  ASSERT_EQ(mgr.WriteLayoutConfig(record), 1);
  // The handle is noted before the second write. Finding the same one after the reload shows that
  // the existing Xrecord was refilled, not erased and replaced by a new one.
  const AcDbHandle first = extensionEntry(layoutId(db, "Layout1"), "TZPrintConfig").handle();
  record.m_scaleDenominator = "1000";
  ASSERT_EQ(mgr.WriteLayoutConfig(record), 1);

  ASSERT_NO_FATAL_FAILURE(Reload());

  EXPECT_EQ(extensionEntryCount(layoutId(db, "Layout1")), 1);
  EXPECT_EQ(extensionEntry(layoutId(db, "Layout1"), "TZPrintConfig").handle(), first);
  CLayoutXrecord back;
  back.m_layoutName = "Layout1";
  ASSERT_EQ(mgr.ReadLayoutConfig(back), 1);
  EXPECT_EQ(back.m_scaleDenominator, "1000");
}

TEST_P(LayoutRecordRoundTrip, ADeletedRecordStaysDeleted) {
  CAcadLayoutXrecordMgr mgr;
  CLayoutXrecord record;
  record.m_layoutName = "Layout1";
  record.m_scaleDenominator = "500";
  ASSERT_EQ(mgr.WriteLayoutConfig(record), 1);
  ASSERT_EQ(mgr.DeleteLayoutConfig("Layout1"), 1);

  ASSERT_NO_FATAL_FAILURE(Reload());

  CLayoutXrecord back;
  back.m_layoutName = "Layout1";
  EXPECT_EQ(mgr.ReadLayoutConfig(back), 1);
  // Reading an absent record also returns 1, so only the scale, still at its empty default, tells
  // that nothing was found.
  EXPECT_EQ(back.m_scaleDenominator, "");
  CArray<CLayoutXrecord, CLayoutXrecord&> records;
  EXPECT_EQ(mgr.ReadLayoutConfig(records), 1);
  EXPECT_EQ(records.GetSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, LayoutRecordRoundTrip, recordStores(), storeName);

}  // namespace
