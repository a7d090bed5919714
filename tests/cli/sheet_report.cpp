/*
 * Holds a Python script that reads the DXF file named by its first argument and prints one line of
 * JSON about its borders and paper layouts. Coordinates go through r, viewports through vp_info,
 * and each entity of a sheet through describe, whose strings are sorted into the signature.
 */
#include "tests/cli/sheet_report.h"

// Rounding to 4 decimals keeps tiny floating-point differences out of the comparison. No handle
// enters a signature: a viewport's clip entity is given by its layer and points, and clip is null
// when the handle is absent, "0" or not in the drawing. A type that describe has no branch for
// adds only its type, layer and invisible flag. The Model layout and layouts without entities are
// left out, as are blocks whose names begin with *model or *paper in any case. The raw string ends
// at the first closing parenthesis followed by a double quote, so the script must not contain that
// pair.
const char* const kSheetReportScript = R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])

def r(v):
    return round(float(v), 4)

def pts(e):
    if e.dxftype() == 'LWPOLYLINE':
        return [[r(x), r(y)] for x, y in e.get_points('xy')]
    return []

def vp_info(doc, v):
    clip = None
    h = v.dxf.get('clipping_boundary_handle')
    if h and h != '0' and h in doc.entitydb:
        c = doc.entitydb[h]
        clip = [c.dxf.layer, pts(c)]
    return {'layer': v.dxf.layer, 'center': [r(v.dxf.center[0]), r(v.dxf.center[1])],
            'size': [r(v.dxf.width), r(v.dxf.height)],
            'viewCenter': [r(v.dxf.view_center_point[0]), r(v.dxf.view_center_point[1])],
            'viewHeight': r(v.dxf.view_height), 'frozen': list(v.frozen_layers), 'clip': clip}

def describe(doc, e):
    t = e.dxftype()
    d = [t, e.dxf.layer, e.dxf.get('invisible', 0)]
    if t == 'TEXT':
        d += [e.dxf.text, r(e.dxf.insert[0]), r(e.dxf.insert[1])]
    elif t == 'LINE':
        d += [r(e.dxf.start[0]), r(e.dxf.start[1]), r(e.dxf.end[0]), r(e.dxf.end[1])]
    elif t == 'LWPOLYLINE':
        d += [pts(e), r(e.dxf.get('const_width', 0))]
    elif t == 'VIEWPORT':
        d += [v for v in vp_info(doc, e).values()]
    elif t == 'HATCH':
        d += [e.dxf.pattern_name, e.dxf.color,
              [[[r(c) for c in v[:2]] for v in p.vertices] for p in e.paths if hasattr(p, 'vertices')]]
    return json.dumps(d, sort_keys=True)

out = {'audit': len(doc.audit().errors), 'model': len(doc.modelspace()),
       'blocks': sorted(b.name for b in doc.blocks if not b.name.lower().startswith(('*model', '*paper'))),
       'borders': {}, 'sheets': {}}
for e in doc.modelspace():
    if e.has_extension_dict and 'BorderXrecord' in e.get_extension_dict():
        out['borders'][e.dxf.handle] = e.get_extension_dict()['BorderXrecord'].tags[0].value
for layout in doc.layouts:
    if layout.name == 'Model' or len(layout) == 0:
        continue
    xd = layout.dxf_layout.get_extension_dict() if layout.dxf_layout.has_extension_dict else None
    rec = xd['TZPrintConfig'] if xd is not None and 'TZPrintConfig' in xd else None
    out['sheets'][layout.name] = {
        'viewports': [vp_info(doc, v) for v in layout.query('VIEWPORT') if v.dxf.id != 1],
        'hatches': [{'layer': h.dxf.layer, 'pattern': h.dxf.pattern_name, 'color': h.dxf.color}
                    for h in layout.query('HATCH')],
        'record': None if rec is None else [t.value for t in rec.tags],
        'texts': [{'text': t.dxf.text, 'invisible': t.dxf.get('invisible', 0), 'at': [r(t.dxf.insert[0]), r(t.dxf.insert[1])]}
                  for t in layout.query('TEXT')],
        'signature': sorted(describe(doc, e) for e in layout),
    }
print(json.dumps(out))
)";
