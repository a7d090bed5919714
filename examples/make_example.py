#!/usr/bin/python3
"""Makes examples/planning.dxf: a small planning drawing to compose sheets from.

Model space holds a few hundred planning features on area, line and point layers, and
three sheet borders (closed polylines of constant width 2) on the border layer, each
marked as a print border with its name; the drawing records that layer as its
print-border layer. The block "A3图则模板" is the sheet template: an A3 frame in paper
units whose keyword texts give the map window, the position window and its hatch, the
legend, the font, the parcel table, a scale ruler, a remark and the title-block keywords
(border name, date, scale, sheet number and count, a project name set with --set).
Beside it, planning-remarks.dxf: a template drawing whose model space holds field remarks.

Written with ezdxf as DXF R2004 in code page 936, the form tzprint reads and writes.
Run it with the Debian interpreter that has ezdxf:  /usr/bin/python3 examples/make_example.py
The output is deterministic (fixed seed, fixed handles order), so it can be committed.
"""
import math
import os
import random
import sys

import ezdxf

BORDER_LAYER = "规划图则边界"
TEMPLATE = "A3图则模板"
BORDERS = [  # name, caller text 2, caller text 1, lower-left corner
    ("图则01", "北部居住片区", "", (0.0, 0.0)),
    ("图则02", "中部公共中心", "", (500.0, 0.0)),
    ("图则03", "南部滨水片区", "", (1000.0, 0.0)),
]
BORDER_SIZE = (500.0, 480.0)
# The GIS layers the sheet's parcel table and the field remarks name (see the catalogue).
PARCEL_GIS_LAYER = (201, "居住用地")
ROAD_GIS_LAYER = 203


def layers(doc):
    for name, color in [
        ("用地-居住", 30), ("用地-商业", 1), ("用地-绿地", 3), ("用地-公共设施", 6),
        ("道路中线", 1), ("道路红线", 6), ("河道", 5),
        ("市政-路灯", 2), ("市政-消防栓", 1), ("地名注记", 7),
        (BORDER_LAYER, 4), ("图则模板", 7), ("图则关键字", 8),
    ]:
        doc.layers.add(name, color=color)


def features(msp, rnd):
    kinds = ["用地-居住", "用地-居住", "用地-商业", "用地-绿地", "用地-公共设施"]
    # Parcels: a 15 x 8 grid of blocks between the roads, each slightly inset.
    for i in range(15):
        for j in range(8):
            x0, y0 = i * 100.0 + 8, -40.0 + j * 70.0 + 8
            w, h = 100.0 - 16 - rnd.uniform(0, 10), 70.0 - 16 - rnd.uniform(0, 8)
            layer = kinds[rnd.randrange(len(kinds))]
            pts = [(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h)]
            msp.add_lwpolyline(pts, close=True, dxfattribs={"layer": layer})
            if layer == "用地-绿地":
                hatch = msp.add_hatch(color=3, dxfattribs={"layer": layer})
                hatch.paths.add_polyline_path(pts, is_closed=True)
    # Roads: centre lines and the two red lines of every grid road.
    for i in range(16):
        x = i * 100.0
        msp.add_line((x, -40), (x, 520), dxfattribs={"layer": "道路中线"})
        for dx in (-6, 6):
            msp.add_line((x + dx, -40), (x + dx, 520), dxfattribs={"layer": "道路红线"})
    for j in range(9):
        y = -40.0 + j * 70.0
        msp.add_line((0, y), (1500, y), dxfattribs={"layer": "道路中线"})
    # A river: a polyline with bulges across the south.
    river = [(x * 60.0, -20 + 12 * math.sin(x / 2.0), 0, 0, 0.3 if x % 2 else -0.3) for x in range(26)]
    msp.add_lwpolyline(river, format="xyseb", dxfattribs={"layer": "河道", "const_width": 4})
    # Street lamps (points) along the roads and hydrants (small circles with a point).
    for k in range(90):
        x = (k % 15) * 100.0 + 50
        y = -40.0 + (k // 15) * 70.0 + 3
        msp.add_point((x, y), dxfattribs={"layer": "市政-路灯"})
    for k in range(40):
        x, y = rnd.uniform(10, 1490), rnd.uniform(-30, 510)
        msp.add_circle((x, y), 1.5, dxfattribs={"layer": "市政-消防栓"})
        msp.add_point((x, y), dxfattribs={"layer": "市政-消防栓"})
    # Place names.
    for k, name in enumerate(["青石路", "柳岸街", "长桥路", "云山路", "望湖街", "新港路", "南溪路", "北苑街"]):
        msp.add_text(name, height=8, dxfattribs={"layer": "地名注记", "insert": (k * 180.0 + 20, 480.0 + (k % 2) * 10)})


def borders(doc, msp):
    w, h = BORDER_SIZE
    for name, text2, text1, (x, y) in BORDERS:
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        border = msp.add_lwpolyline(pts, close=True, dxfattribs={"layer": BORDER_LAYER, "const_width": 2})
        record = border.new_extension_dict().add_xrecord("BorderXrecord")
        record.reset([(1, name), (1, text2), (1, text1)])
    # The drawing's print-border layer.
    level1 = doc.rootdict.add_new_dict("区界图则")
    level2 = level1.add_new_dict("图则区界编辑")
    level2.add_xrecord("边界层名").reset([(1, BORDER_LAYER)])


def template(doc):
    block = doc.blocks.new(TEMPLATE, base_point=(0, 0))
    frame = {"layer": "图则模板"}
    block.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True, dxfattribs=frame)
    block.add_lwpolyline([(10, 10), (410, 10), (410, 287), (10, 287)], close=True,
                         dxfattribs={"layer": "图则模板", "const_width": 0.7})
    block.add_line((300, 10), (300, 287), dxfattribs=frame)          # map | side panel
    block.add_lwpolyline([(15, 15), (295, 15), (295, 282), (15, 282)], close=True, dxfattribs=frame)
    block.add_lwpolyline([(305, 190), (405, 190), (405, 282), (305, 282)], close=True, dxfattribs=frame)
    for y in (40, 110):
        block.add_line((300, y), (410, y), dxfattribs=frame)
    block.add_text("图号", height=3, dxfattribs={"layer": "图则模板", "insert": (305, 24)})
    block.add_text("日期", height=3, dxfattribs={"layer": "图则模板", "insert": (305, 15)})
    for text, x in (("年", 337), ("月", 350), ("日", 363)):
        block.add_text(text, height=3, dxfattribs={"layer": "图则模板", "insert": (x, 15)})
    key = {"layer": "图则关键字"}

    def keyword(text, x, y):
        block.add_text(text, height=2.5, dxfattribs=dict(key, insert=(x, y)))

    keyword("[MIN]", 15, 15)
    keyword("[MAX]", 295, 282)
    keyword("[PMIN]", 305, 190)
    keyword("[PMAX]", 405, 282)
    keyword("[PHATCH=ANSI31,45,0.5,1]", 305, 186)
    keyword("[TLSP]", 305, 180)
    keyword("[TULICANSHU=8,4,2,10,2,5]", 305, 176)
    keyword("[FONTTYPE=TTF,BGYHZ,SimSun]", 305, 172)
    # The parcel table: the residential parcels of the sheet's border, two column sets of
    # number, land use, area and floor-area ratio, and a totals row.
    table = PARCEL_GIS_LAYER[1]
    keyword("[TABLE=%s]" % table, 305, 112)
    keyword("[%s_SP]" % table, 305, 108)
    keyword("[%s_EP]" % table, 405, 44)
    keyword("[%s_LIEKUAN=13,10,16,11]" % table, 305, 104)
    keyword("[%s_HANGGAO=4]" % table, 305, 100)
    keyword("[%s_FONTHEIGHT=2]" % table, 305, 96)
    keyword("[LIESHUNXU=编号,用地性质,AREA,FAR]", 305, 92)
    keyword("[STATISTIC=合计,{COUNT(编号)},{SUM(AREA)},{round(SUM(FAR)/COUNT(FAR),1)}]", 305, 88)
    keyword("[SR=5,10,宋体,2.5]", 305, 120)
    keyword("[ORM=10,20,30]", 305, 130)
    block.add_text("比例", height=3, dxfattribs={"layer": "图则模板", "insert": (360, 24)})
    keyword("[SCALE]", 372, 24)
    block.add_text("图幅", height=3, dxfattribs={"layer": "图则模板", "insert": (372, 15)})
    keyword("[SHEETNO]", 384, 15)
    block.add_text("/", height=3, dxfattribs={"layer": "图则模板", "insert": (391, 15)})
    keyword("[SHEETCOUNT]", 394, 15)
    keyword("[项目名称]", 305, 33)
    keyword("[TZBORDER]", 320, 24)
    keyword("[YEAR]", 320, 15)
    keyword("[MONTH]", 342, 15)
    keyword("[DAY]", 355, 15)


def remarks_template(out):
    """The template drawing of field remarks beside the planning drawing: model-space texts
    naming a GIS layer and one of its fields (a real with decimals, a text, a field named in
    another letter case) and one plain remark."""
    doc = ezdxf.new("R2004")
    doc.encoding = "gbk"
    doc.header["$DWGCODEPAGE"] = "ANSI_936"
    msp = doc.modelspace()
    parcels, roads = PARCEL_GIS_LAYER[0], ROAD_GIS_LAYER
    for k, text in enumerate(["[RM=%d,AREA,0,0,0,1]" % parcels, "[RM=%d,用地性质,0,0,0,1]" % parcels,
                              "[RM=%d,far,0,0,0,1]" % parcels, "[RM=%d,WIDTH,0,0,0,1]" % roads, "[ORM=10,20,30]"]):
        msp.add_text(text, height=2.5, dxfattribs={"insert": (10, 100 - 10 * k)})
    doc.saveas(out, encoding="gbk")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "planning.dxf")
    ezdxf.options.write_fixed_meta_data_for_testing = True  # fixed dates and ids: a reproducible file
    doc = ezdxf.new("R2004")
    doc.encoding = "gbk"
    doc.header["$DWGCODEPAGE"] = "ANSI_936"
    doc.header["$INSUNITS"] = 6  # metres
    rnd = random.Random(20240607)
    layers(doc)
    msp = doc.modelspace()
    features(msp, rnd)
    borders(doc, msp)
    template(doc)
    doc.saveas(out, encoding="gbk")
    print(out)
    remarks = os.path.join(os.path.dirname(out), "planning-remarks.dxf")
    remarks_template(remarks)
    print(remarks)


if __name__ == "__main__":
    main()
