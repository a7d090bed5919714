#pragma once
// tzprint border add: makes an entity of the drawing a print border with a name, and
// records the drawing's print-border layer when none is recorded yet.
#include <string>

struct BorderAddOptions {
  std::string drawing;
  std::string entity;  // handle, hexadecimal
  std::string name;    // "" = the next free numeric name
  std::string layer;   // "" = the entity's own layer
  std::string output;
};

int tzRunBorderAdd(const BorderAddOptions& options);
