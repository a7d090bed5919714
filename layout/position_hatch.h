#pragma once
class CLayoutXrecord;
class CTemplateParam;
class CViewportParam;

// Hatches, in the layout's paper space, the sheet's own border as the position viewport
// shows it: the border carried through the viewport's model-to-paper mapping and filled
// with the template's hatch on the layer "Z-<layout name>-QNPRINTHATCH", after the hatch
// of an earlier composition of the layout is erased. Refused angle, scale or pattern fall
// back to 30 degrees, 1.0 and "ANSI31". Nothing is drawn for a degenerate viewport window,
// and no hatch is added when the border cannot be carried (it cannot be opened, copied,
// added to the drawing or made a loop). The carried copy is erased again.
void CreatePosHatch(const CTemplateParam& templ, const CLayoutXrecord& record, const CViewportParam& viewport);
