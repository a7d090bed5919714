#!/usr/bin/python3
"""Makes examples/planning.dxf: a small planning drawing to compose sheets from.

Model space holds a few hundred planning features on area, line and point layers, each
carrying its attributes (extended data "TZGIS") of the GIS layers that examples/catalogue.json
describes and the drawing keeps as its catalogue, and three sheet borders (closed polylines of constant width 2) on the border layer, each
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
import json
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


def layers(doc):
    for name, color in [
        ("用地-居住", 30), ("用地-商业", 1), ("用地-绿地", 3), ("用地-公共设施", 6),
        ("道路中线", 1), ("道路红线", 6), ("河道", 5),
        ("市政-路灯", 2), ("市政-消防栓", 1), ("地名注记", 7),
        (BORDER_LAYER, 4), ("图则模板", 7), ("图则关键字", 8),
    ]:
        doc.layers.add(name, color=color)


# The GIS layers of the catalogue (examples/catalogue.json) and their CAD layers.
PARCEL_LAYERS = {"用地-居住": (101, "R", "R2"), "用地-商业": (102, "B", "B1"),
                 "用地-绿地": (103, "G", "G1"), "用地-公共设施": (104, "A", "A3")}
ROAD, RIVER, LAMP, HYDRANT = 201, 202, 301, 302
# The GIS layer the sheet's parcel table lists and the field remarks read (its catalogue name).
RESIDENTIAL = (PARCEL_LAYERS["用地-居住"][0], "居住用地")
APP = "TZGIS"


def attributes(entity, layer_id, values):
    """Feature attributes: extended data under TZGIS, the GIS layer id, then one value per field."""
    entity.set_xdata(APP, [(1071, layer_id)] + list(values))


def linetypes(doc):
    doc.linetypes.add("CENTER", pattern=[2.0, 1.25, -0.25, 0.25, -0.25], description="Center ____ _ ____ _")
    doc.linetypes.add("DASHED", pattern=[0.75, 0.5, -0.25], description="Dashed __ __ __")


def symbol_blocks(doc):
    """The point layers' symbols and the road's label symbol (an arrow along the road)."""
    lamp = doc.blocks.new("路灯")
    lamp.add_circle((0, 0), 2)
    lamp.add_line((-3, 0), (3, 0))
    lamp.add_line((0, -3), (0, 3))
    hydrant = doc.blocks.new("消防栓")
    hydrant.add_circle((0, 0), 2)
    hydrant.add_lwpolyline([(-1.5, -1), (1.5, -1), (0, 1.6)], close=True)
    arrow = doc.blocks.new("道路箭头")
    arrow.add_lwpolyline([(-4, 0), (4, 0)])
    arrow.add_lwpolyline([(1.5, 1.5), (4, 0), (1.5, -1.5)])


def catalogue(doc):
    """The GIS layer catalogue in the drawing, as tzprint keeps it: the named-object dictionary's
    TZGIS_CATALOGUE, its Xrecord CATALOGUE (90 format 1, 91 summary layer) and one Xrecord per
    layer in LAYERS (group codes as services/gis_catalogue.h lists them)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "catalogue.json"), encoding="utf-8") as f:
        cat = json.load(f)
    root = doc.rootdict.add_new_dict("TZGIS_CATALOGUE")
    root.add_xrecord("CATALOGUE").reset([(90, 1), (91, cat["summary_layer"])])
    layers = root.add_new_dict("LAYERS")
    for layer in cat["layers"]:
        tags = [(90, layer["id"]), (1, layer["name"]), (70, ["point", "line", "area"].index(layer["kind"]))]
        tags += [(8, name) for name in layer["cad_layers"]]
        legend = layer["legend"]
        tags += [(300, layer["caption"]), (301, layer["style"]), (91, layer["colour"]), (40, float(layer["width"])),
                 (302, layer["hatch"]), (7, layer["text_style"]), (271, legend["frame"]), (272, legend["symbol"]),
                 (273, legend["selected"]), (274, legend["fill"])]
        symbol = layer["label_symbol"]
        if symbol:
            position = [float(v) for v in symbol.get("position", [])] + [0.0] * 3
            tags += [(2, symbol["block"]), (10, tuple(position[:3]))]
            tags += [(41 + k, float(v)) for k, v in enumerate(symbol.get("scale", [1, 1, 1]))]
        for field in layer["fields"]:
            tags += [(303, field["name"]), (170, field["type"]), (171, field["decimals"]), (172, field["precision"])]
        layers.add_xrecord(str(layer["id"])).reset(tags)


def features(msp, rnd):
    # Parcels: a 15 x 8 grid of blocks between the roads, each slightly inset; each sheet's
    # part of the plan has its own mix of land uses.
    kinds_by_sheet = [["用地-居住", "用地-居住", "用地-绿地"],
                      ["用地-居住", "用地-商业", "用地-商业", "用地-公共设施"],
                      ["用地-居住", "用地-居住", "用地-绿地"]]
    for i in range(15):
        for j in range(8):
            x0, y0 = i * 100.0 + 8, -40.0 + j * 70.0 + 8
            w, h = 100.0 - 16 - rnd.uniform(0, 10), 70.0 - 16 - rnd.uniform(0, 8)
            kinds = kinds_by_sheet[i // 5]
            layer = kinds[rnd.randrange(len(kinds))]
            pts = [(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h)]
            parcel = msp.add_lwpolyline(pts, close=True, dxfattribs={"layer": layer})
            layer_id, prefix, use = PARCEL_LAYERS[layer]
            values = [(1000, "%s-%02d%02d" % (prefix, i + 1, j + 1)), (1000, use), (1040, round(w * h, 2))]
            if layer_id != 103:
                values.append((1040, round(rnd.uniform(0.8, 3.5), 1)))
            if layer_id in (101, 102):
                values.append((1071, rnd.randrange(2, 19)))
            attributes(parcel, layer_id, values)
            if layer == "用地-绿地":
                hatch = msp.add_hatch(color=3, dxfattribs={"layer": layer})
                hatch.paths.add_polyline_path(pts, is_closed=True)
    # Roads: centre lines (road features) and the two red lines of every grid road.
    names = ["青石路", "柳岸街", "长桥路", "云山路", "望湖街", "新港路", "南溪路", "北苑街"]
    for i in range(16):
        x = i * 100.0
        road = msp.add_lwpolyline([(x, -40), (x, 520)], dxfattribs={"layer": "道路中线"})
        attributes(road, ROAD, [(1000, names[i % len(names)]), (1040, 24.0 if i % 5 == 0 else 12.0)])
        for dx in (-6, 6):
            msp.add_line((x + dx, -40), (x + dx, 520), dxfattribs={"layer": "道路红线"})
    for j in range(9):
        y = -40.0 + j * 70.0
        road = msp.add_lwpolyline([(0, y), (1500, y)], dxfattribs={"layer": "道路中线"})
        attributes(road, ROAD, [(1000, names[(j + 3) % len(names)]), (1040, 24.0 if j % 4 == 0 else 12.0)])
    # A river with bulges running north through the southern waterfront sheet only.
    river = [(1250 + 18 * math.sin(k / 2.0), -40 + k * 40.0, 0, 0, 0.3 if k % 2 else -0.3) for k in range(15)]
    stream = msp.add_lwpolyline(river, format="xyseb", dxfattribs={"layer": "河道", "const_width": 4})
    attributes(stream, RIVER, [(1000, "清溪河"), (1040, 30.0)])
    # Street lamps along the roads and hydrants (in the northern and central sheets): symbols.
    for k in range(90):
        x = (k % 15) * 100.0 + 50
        y = -40.0 + (k // 15) * 70.0 + 3
        lamp = msp.add_blockref("路灯", (x, y), dxfattribs={"layer": "市政-路灯"})
        attributes(lamp, LAMP, [(1071, k + 1), (1040, 150.0)])
    for k in range(40):
        x, y = rnd.uniform(10, 990), rnd.uniform(-30, 510)
        hydrant = msp.add_blockref("消防栓", (x, y), dxfattribs={"layer": "市政-消防栓"})
        attributes(hydrant, HYDRANT, [(1071, k + 1), (1071, 150 if k % 3 == 0 else 100)])
    # Place names.
    for k, name in enumerate(names):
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
    table = RESIDENTIAL[1]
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
    parcels, roads = RESIDENTIAL[0], ROAD
    for k, text in enumerate(["[RM=%d,AREA,0,0,0,1]" % parcels, "[RM=%d,用地性质,0,0,0,1]" % parcels,
                              "[RM=%d,far,0,0,0,1]" % parcels, "[RM=%d,宽度,0,0,0,1]" % roads, "[ORM=10,20,30]"]):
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
    linetypes(doc)
    symbol_blocks(doc)
    doc.appids.new(APP)
    catalogue(doc)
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
