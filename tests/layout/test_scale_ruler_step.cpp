#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "records/system_names.h"
#include "tests/layout/sheet_decoration_fixture.h"

namespace {

class ScaleRulerStep : public SheetDecorationTest {};

TEST_F(ScaleRulerStep, BarOfRoundSegmentsAtTheSheetsScale) {
  Keyword("[SR=5,10,宋体,3]", 300, 20);
  Compose("1900");
  EXPECT_TRUE(Warnings().empty());
  const std::vector<LayerEntity> ruler = OnLayer(kScaleRulerLayer);
  std::vector<LayerEntity> boxes, fills;
  std::vector<std::string> labels;
  std::vector<double> labelX;
  for (const LayerEntity& e : ruler) {
    if (e.kind == "LWPOLYLINE") boxes.push_back(e);
    if (e.kind == "HATCH") fills.push_back(e);
    if (e.kind == "TEXT") labels.push_back(e.text), labelX.push_back(e.x);
  }
  // 10 mm at 1:1900 is 19 m: 20 m segments, 20000 / 1900 mm long on the paper.
  const double step = 20.0 * 1000 / 1900;
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(fills.size(), 3u);  // the first, third and fifth are filled
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_TRUE(boxes[i].closed);
    EXPECT_NEAR(boxes[i].x, 300 + i * step, 1e-9) << i;
    EXPECT_NEAR(boxes[i].x1, 300 + (i + 1) * step, 1e-9) << i;
    EXPECT_NEAR(boxes[i].y, 20, 1e-9);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "20", "40", "60", "80", "100", "m"}));
  for (std::size_t i = 0; i + 1 < labelX.size(); ++i) EXPECT_NEAR(labelX[i], 300 + i * step, 1e-9);

  // Composing again leaves one ruler.
  Compose("1900");
  EXPECT_EQ(OnLayer(kScaleRulerLayer).size(), ruler.size());
}

TEST_F(ScaleRulerStep, RulersThatCannotBeDrawnAreWarnedAndTheOthersDrawn) {
  Keyword("[SR=,,,]", 300, 20);         // no settings
  Keyword("[SR=5,0,F,3]", 300, 40);     // a segment of no length
  Keyword("[SR=x,10,F,3]", 300, 50);    // segments not a number
  Keyword("[SR=5,10,F,abc]", 300, 60);  // no text height
  Keyword("[SR=2,10,F,2.5]", 300, 70);
  Keyword("[SR=5,10]", 300, 80);  // too few settings: it is not read
  Compose("1000");
  const std::vector<std::string> w = Warnings();
  ASSERT_EQ(w.size(), 5u);
  EXPECT_NE(w[0].find("fewer than 4 settings"), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("number of segments \"\""), std::string::npos) << w[1];
  EXPECT_NE(w[2].find("segment length \"0\""), std::string::npos) << w[2];
  EXPECT_NE(w[3].find("number of segments \"x\""), std::string::npos) << w[3];
  EXPECT_NE(w[4].find("no text height"), std::string::npos) << w[4];
  int boxes = 0;
  for (const LayerEntity& e : OnLayer(kScaleRulerLayer)) boxes += e.kind == "LWPOLYLINE";
  EXPECT_EQ(boxes, 2);  // the one good ruler
}

}  // namespace
