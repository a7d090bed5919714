#pragma once
// tzprint compose: one printed sheet per border, in a paper-space layout named after the
// border (or --layout): the template on the paper, the background, front and position
// viewports at the chosen scale, the position hatch, the print record stored with the
// layout, the title-block keywords filled for that sheet and the template's marker
// keyword texts hidden. Composing a layout again replaces its sheet.
#include <string>
#include <vector>

struct ComposeOptions {
  std::string drawing;
  std::string templateName;  // a block of the drawing, or a template drawing file (.dxf)
  std::vector<std::string> borderHandles;
  std::vector<std::string> borderNames;
  bool all = false;
  std::string output;
  std::string layout;
  std::string scale = "auto";
  std::string freezeFront, freezeBack, freezePosition;
  std::string keepLayer;
  std::string positionRange;          // handle
  std::string positionWindow;         // X1,Y1,X2,Y2
  std::vector<std::string> settings;  // --set KEY=VALUE: the keyword [KEY] shows VALUE
  std::string plot;                   // --plot OUT.pdf: the composed sheets plotted
  std::string legendLayers;           // GIS layer ids, comma list
  bool noLegend = false;
};

int tzRunCompose(const ComposeOptions& options);
