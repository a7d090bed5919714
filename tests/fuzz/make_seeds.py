"""Seed drawings for the fuzzing run of the drawing-file reader, written by ezdxf in every
DXF version it writes: each entity and object kind the platform models (and a few it
keeps as they are). Run with /usr/bin/python3: make_seeds.py FOLDER."""
import math
import os
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def fill(doc):
    msp = doc.modelspace()
    doc.layers.add("边界", color=3)
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "边界"})
    msp.add_circle((5, 5), 2)
    msp.add_arc((0, 0), 3, 10, 200)
    msp.add_text("道路 [YEAR]", dxfattribs={"height": 2.5}).set_placement((1, 1))
    msp.add_point((3, 3))
    msp.add_polyline2d([(0, 0), (4, 0), (4, 4)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    if doc.dxfversion > "AC1009":
        msp.add_lwpolyline([(0, 0, 0.5), (8, 0), (8, 8)], format="xyb", close=True)
        msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)
        msp.add_mtext("第一行\\P second", dxfattribs={"char_height": 1.5})
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(0, 0), (6, 0), (6, 6), (0, 6)], is_closed=True)
        e = h.paths.add_edge_path()
        e.add_line((10, 10), (14, 10))
        e.add_arc((12, 10), 2, 0, 180)
        e.add_ellipse((12, 12), (2, 0), 0.5, 180, 360)
        h2 = msp.add_hatch()
        h2.set_pattern_fill("ANSI31", scale=0.5, angle=45)
        h2.paths.add_polyline_path([(20, 0), (26, 0), (23, 5)], is_closed=True)
        msp.add_wipeout([(30, 0), (34, 0), (34, 3), (30, 3)])
        layout = doc.layouts.new("图则01")
        vp = layout.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 5), view_height=20)
        vp.dxf.status = 2
        layout.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
        xr = doc.objects.add_xrecord(doc.rootdict.dxf.handle)
        xr.reset([(1, "TZPrintConfig"), (70, 3), (40, 1.5), (10, (1, 2, 3))])
        doc.rootdict["TZ_TEST"] = xr
        doc.groups.new("G1").extend([msp[0], msp[1]])
    blk = doc.blocks.new("A3图则模板")
    blk.add_text("[MIN]").set_placement((0, 0))
    blk.add_attdef("NAME", (0, 5), dxfattribs={"height": 2})
    ref = msp.add_blockref("A3图则模板", (50, 50))
    ref.add_attrib("NAME", "图则02", (50, 55))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for v in VERSIONS:
        doc = ezdxf.new(v)
        fill(doc)
        doc.saveas(os.path.join(out, "ezdxf_%s.dxf" % v))


if __name__ == "__main__":
    main()
